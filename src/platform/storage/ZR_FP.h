#pragma once

#include <cstdint>

struct DVDFileInfo;
struct NANDFileInfo;

/// The flags of ZRFileIO::Open.
constexpr uint32_t kOpenAsync = 0x2;  ///< Read returns at once; wait for it, or set a completion callback.
constexpr uint32_t kOpenPoll = 0x4;   ///< With kOpenAsync: ZRFileIO::Update finishes the file's reads.
constexpr uint32_t kOpenRead = 0x8;
constexpr uint32_t kOpenWrite = 0x10;      ///< Creates the file when it is missing.
constexpr uint32_t kOpenReadWrite = 0x20;  ///< Likewise.
constexpr uint32_t kOpenBinary = 0x40;

constexpr uint32_t kDeviceIdSize = 16;

/// What a file last had to report. The first three are also the errors of the disc-error screen.
enum class FileStatus : int32_t {
    Retry = 0,
    NoDisc = 1,
    WrongDisc = 2,
    Failed = 1,  ///< The same code as NoDisc: on a file that is not busy, it says that the last read failed.
    Seeking = 10,
    Reading = 11,
    Ok = 15,
    NotFound = 0x7777,
};

/// An open file, from ZRFileIO::Open until ZRFileIO::Close.
struct ZR_FP {
    enum class State : uint8_t { Idle = 0, Seeking = 2, Reading = 3 };
    using Callback = void (*)(void* argument);

    /// Whether the latest disc read has ended without delivering its bytes.
    bool Failed() const { return !busy && status == FileStatus::Failed; }

    char deviceId[kDeviceIdSize] = {};
    char name[42] = {};  ///< As given to Open; cut short when it is longer.
    uint32_t openFlags = 0;
    uint32_t size = 0;  ///< Of the file, or of the archive's member, in bytes.

    State state = State::Idle;
    FileStatus status = FileStatus::Ok;
    bool busy = false;  ///< A disc transfer is in flight.
    bool poll = false;  ///< ZRFileIO::Update looks after this file's reads.
    bool done = false;  ///< The last read is over. The completion callback repeats until its owner clears this.

    Callback onCompletion = nullptr;
    void* completionArgument = nullptr;
    Callback onProgress = nullptr;
    void* progressArgument = nullptr;

    uint32_t position = 0;  ///< The next byte to read. For a member, an offset into its archive.
    uint8_t* destination = nullptr;
    uint32_t requestedLength = 0;
    uint32_t alignedLength = 0;   ///< The part of the read that goes straight to the destination.
    uint32_t tailLength = 0;      ///< The rest, until its own transfer has been started.
    void* ownedBuffer = nullptr;  ///< What Read allocated for a caller without a buffer; Close frees it.

    DVDFileInfo* discFile = nullptr;
    NANDFileInfo* nandFile = nullptr;

    bool inArchive = false;
    uint32_t memberStart = 0;
};
