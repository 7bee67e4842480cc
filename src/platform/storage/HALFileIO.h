#pragma once

#include "platform/storage/Device.h"
#include "platform/storage/ZRFileIO.h"

#include <cstdint>
#include <memory>

/// Where the disc keeps its table of files and folders, as HALFileIO::Init found it.
extern const void* FSTTable;

/// The console's side of the file service: the disc in HALFileIO.cpp, and system memory in HALFileIO_NAND.cpp.
/// The operations answer as their namesakes in ZRFileIO do. The card slots hold no files.
class HALFileIO {
public:
    /// Notes where the disc's table of files lies. Always true.
    bool Init();

    /// Shows the disc-error screen for as long as the drive has no disc that it can read.
    void Update();

    /// Tells of a file that could not be found or opened, once a run; on the main thread also, every time, through the
    /// disc-error screen.
    static void ReportMissing(const _Device& device, const char* name);

    /// Whether the device of that identifier is a memory card. No device that mounts by name is one.
    static bool IsMemcard(const char* /*id*/) { return false; }

    std::unique_ptr<ZR_FP> Open(_Device& device, const char* name, uint32_t flags);

    /// Whether a file that is not empty lies outside the archives, below `folder`. Quiet, unlike Open.
    bool HasDiscFile(const _Device& device, const char* folder, const char* name);
    int32_t Read(_Device& device, ZR_FP& file, void* buffer, int32_t length);
    int32_t Write(_Device& device, ZR_FP& file, const void* data, int32_t length);
    bool Seek(_Device& device, ZR_FP& file, uint32_t offset, SeekFrom whence);
    void Cancel(ZR_FP& file);
    bool Close(_Device& device, std::unique_ptr<ZR_FP> file);

    /// One poll for a caller who waits: true once the file is idle. It leaves `done` alone, so that no completion
    /// callback follows for a read that the caller has already seen through. Once the transfer is over, `buffer`
    /// and `size`, where given, receive the read's destination and length; while it goes on, `size` receives the
    /// bytes transferred so far.
    bool WaitForIOCompletion(ZR_FP& file, void** buffer = nullptr, uint32_t* size = nullptr);

    /// One poll on behalf of the completion callback: true, with `done` set, when the read is over. While the drive
    /// works on it, `transferred`, where given, receives the bytes that have arrived so far.
    bool UpdateAsyncIO(ZR_FP& file, uint32_t* transferred = nullptr);

    void GetDirectory(_Device& device, const char* path);
    uint64_t GetFileSizeFromFile(_Device& device, const char* name);

    // System memory. Each call leaves its result in the device's status.

    bool Delete(_Device& device, const char* name, bool wholeName);

    /// All ones when it cannot be told.
    uint64_t FreeSpace(_Device& device);

    /// Whether a save of that size fits in place of the file `name`, if there is one, with a file for the banner if
    /// that is still missing. The banner's blocks are not counted: a write without room for them fails.
    bool EnoughSpaceNAND(_Device& device, uint64_t bytes, const char* name);

    /// Whether the title's home holds both this file and the banner.
    bool SaveExistsNAND(_Device& device, const char* name);

    /// Records a result of the system-memory library in the device's status, and tells whether it is no failure.
    static bool ConvertResultNAND(_Device& device, int32_t result);

private:
    /// Hands the drive's trouble, if it has any, to the disc-error screen.
    static void ShowDriveError(int32_t driveStatus);

    /// Whether a seek may go there: within the file, to a multiple of 4 bytes.
    static bool IsSeekable(const ZR_FP& file, uint32_t target);

    bool OpenDiscFile(const _Device& device, const char* name, ZR_FP& file);
    int32_t ReadDiscFile(ZR_FP& file, void* buffer, int32_t length);
    void FindFiles(_Device& device, const char* path);
    static void WiiDVDReadCallback(int32_t result, DVDFileInfo* info);

    bool OpenSaveFile(_Device& device, const char* name, ZR_FP& file);
    int32_t ReadSaveFile(_Device& device, ZR_FP& file, void* buffer, int32_t length);
    bool SeekSaveFile(_Device& device, ZR_FP& file, uint32_t offset, SeekFrom whence);
    bool CloseSaveFile(_Device& device, ZR_FP& file);
    void FindSaveFiles(_Device& device, const char* path);
    bool NandCheckSpace(_Device& device, uint64_t bytes, uint32_t files);
    /// Whether so many more blocks and files fit once the file `name`, if there is one, has made way.
    bool FitsInPlaceOf(_Device& device, const char* name, uint64_t blocks, uint32_t files);
    bool NandCreateBanner(_Device& device);
};
