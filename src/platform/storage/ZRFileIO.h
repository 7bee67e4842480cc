#pragma once

#include "platform/storage/Device.h"
#include "platform/storage/ZR_FP.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class HALFileIO;
class PAKArchive;
struct PAKMember;

enum class SeekFrom : uint32_t { Start = 0, Current = 1, End = 2 };

/// The file service. Every file is reached through a mounted device, named by its identifier: kDiscDevice for the
/// disc and the archives on it, kSaveDevice for system memory. An operation on a device that is not mounted fails
/// silently. Loaders will find FileReader.h more convenient than Open, Read and Close.
///
/// The save worker may use the save device; everything else belongs to the main thread.
class ZRFileIO {
public:
    ZRFileIO();
    ~ZRFileIO();

    bool Init();
    bool Shutdown();

    /// The drive needs neither, so they do nothing.
    bool InitMultistream(uint32_t count);
    bool Sync();

    /// Checks the drive on every `interval`th call, or at once for 0, then finishes the reads of the files that were
    /// opened with kOpenPoll and runs the files' callbacks.
    void Update(uint32_t interval);

    /// Mounts the disc and answers the device's index. With a data path in the settings `root` is not used:
    /// the drive already starts every path in that folder.
    int8_t MountDevice(const char* root, const char* id, const char* basePath, uint16_t flags);

    /// Mounts a save device and answers its index; 0, with nothing mounted, for a number above 1.
    int8_t MountDevice(int8_t number, int8_t subNumber, const char* id, const char* basePath, uint16_t flags);

    bool UnmountDevice(uint32_t index);

    /// Null, and an index of -1, when no device has exactly this identifier.
    _Device* FindDevice(const char* id, int8_t* index = nullptr) const;

    /// The device's root with its closing "/": the `root` for CreatePath.
    const char* GetRootPath(const char* id) const;
    const char* GetBasePath(const char* id) const;

    /// Names the folder that the next opens are relative to. Null is the device's top.
    bool SetBasePath(const char* id, const char* path);

    /// Writes root + base + "/" + name, in upper case after the root. Any of the three may be null.
    static void CreatePath(std::span<char> out, const char* root, const char* base, const char* name);

    /// Lists a folder into the device's cache, which holds the first 256 entries.
    bool GetDirectory(const char* id, const char* path);

    /// Lists the device's top.
    void Refresh(const char* id);

    /// The number of entries in the latest listing; -1 without the device.
    int32_t GetNumFiles(const char* id) const;
    const _DirEntry* GetDirectoryEntry(const char* id, uint32_t index) const;

    /// Looks for a name in the latest listing, then below the base path in the archives; an archive's answer
    /// overwrites the listing's first entry. A miss on the disc shows the disc-error screen, unless it is a ".pak".
    const _DirEntry* Exists(const char* id, const char* name);

    /// Whether Open would find a file below `folder` of the disc, in an archive or not. Quiet, unlike Exists.
    bool IsOnDisc(const char* folder, const char* name) const;

    /// Opens a file below the base path, from an archive if one has it. Shows the disc-error screen before it fails.
    /// An empty disc file does not open; a missing save opens with size 0.
    ZR_FP* Open(const char* id, const char* name, uint32_t flags);

    /// Answers `length`, or 1 when an asynchronous read has been started; a member of an archive is always read that
    /// way. 0 when the file is still busy or a save is too short, -1 on failure. Reading past the end of a disc file
    /// is no failure, so check its size. System memory moves whole blocks: the buffer must have room for them.
    /// Without a buffer, the bytes go to the file's `ownedBuffer`.
    int32_t Read(ZR_FP* file, void* buffer, int32_t length);

    /// Writes whole blocks, which `data` must hold, to a save. Answers `length`; 0 or -1 on failure.
    int32_t Write(ZR_FP* file, const void* data, int32_t length);

    /// The disc seeks only to multiples of 4 within the file. An offset may be negative, as its low 32 bits.
    bool Seek(ZR_FP* file, uint64_t offset, SeekFrom whence = SeekFrom::Start);

    /// Cancels a read in flight. A written save replaces the old one here, and only if this succeeds.
    bool Close(ZR_FP* file);

    /// Returns when the file's read is over, keeping the screen and the console's buttons alive meanwhile.
    void WaitForAsyncIOCompletion(ZR_FP* file);

    /// Has Update call `callback` for as long as the file's `done` is set.
    void SetCompletionCallback(ZR_FP* file, ZR_FP::Callback callback, void* argument);

    /// Deletes a save from the profile directory or, with `wholeName`, a file or folder from the title's home.
    bool Delete(const char* id, const char* name, bool wholeName);

    /// In bytes.
    uint64_t FreeSpace(const char* id);
    uint64_t GetFileSizeFromFile(const char* id, const char* name);

    /// Serves the members of DATA_WII/`folder`/`pakName`.pak until it is unmounted. False, quietly, when there is no
    /// such archive. Leaves the device's listing, and on success its base path, at that folder.
    bool MountPAKFile(const char* id, const char* mountName, const char* folder, const char* pakName);
    bool UnmountPAKFile(const char* mountName);

    /// Points a free handle of the archive at a member. A null `mountName` searches every archive, here and below.
    ZR_FP* OpenFileFromPAK(const _Device& device, const char* mountName, const char* basePath, const char* name);

    /// `key` is the member's path below DATA_WII, in upper case.
    const PAKMember* ExistInPAK(const char* mountName, const char* key) const;

    HALFileIO& GetBackEnd() const { return *m_backEnd; }

    bool keepLoadScreenAlive = false;  ///< Waiting for a read draws the load screen.
    bool keepInputAlive = false;       ///< Waiting for a read updates the controllers and draws the queued text.

private:
    _Device* DeviceOf(const ZR_FP* file) const;
    int8_t AddDevice(std::unique_ptr<_Device> device, const char* listedPath);
    void UpdateFiles(const _Device& device);
    PAKArchive* FindArchive(const char* mountName) const;
    PAKArchive* FindArchiveHolding(const char* mountName, const char* key) const;

    std::unique_ptr<HALFileIO> m_backEnd;
    std::vector<std::unique_ptr<_Device>> m_devices;
    std::vector<std::unique_ptr<PAKArchive>> m_archives;
    uint32_t m_updatesSinceCheck = 0;
};

/// Clears `keepLoadScreenAlive` for as long as it lives, so that no wait meanwhile draws the load screen, and then puts
/// the flag back as it was. Harmless without a file service.
class ZRQuietFileWaits {
public:
    explicit ZRQuietFileWaits(ZRFileIO* fileIO) : m_fileIO(fileIO), m_before(fileIO && fileIO->keepLoadScreenAlive)
    {
        if (m_fileIO)
            m_fileIO->keepLoadScreenAlive = false;
    }
    ~ZRQuietFileWaits()
    {
        if (m_fileIO)
            m_fileIO->keepLoadScreenAlive = m_before;
    }
    ZRQuietFileWaits(const ZRQuietFileWaits&) = delete;
    ZRQuietFileWaits& operator=(const ZRQuietFileWaits&) = delete;

private:
    ZRFileIO* m_fileIO;
    bool m_before;
};
