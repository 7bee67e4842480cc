#pragma once

// The disc library. The disc is the folder in the settings: read-only, and matched without regard to case.

#include <cstdint>

struct DVDFileInfo;

/// Runs as an interrupt. `result` is the number of bytes read, or one of the DVD_RESULT codes. It may start a read.
using DVDCallback = void (*)(int32_t result, DVDFileInfo* info);

constexpr int32_t DVD_RESULT_FATAL_ERROR = -1;
constexpr int32_t DVD_RESULT_CANCELED = -3;

constexpr int32_t DVD_STATE_FATAL_ERROR = -1;
constexpr int32_t DVD_STATE_END = 0;
constexpr int32_t DVD_STATE_BUSY = 1;
constexpr int32_t DVD_STATE_WAITING = 2;
constexpr int32_t DVD_STATE_NO_DISK = 4;
constexpr int32_t DVD_STATE_COVER_OPEN = 5;
constexpr int32_t DVD_STATE_WRONG_DISK = 6;
constexpr int32_t DVD_STATE_RETRY = 11;

/// An open file. It must stay where it is while a read is under way. Every call is harmless on one that is not open.
struct DVDFileInfo {
    uint32_t length = 0;
    void* userData = nullptr;  ///< The caller's own.

    // The drive's own.
    int descriptor = -1;
    struct Request {
        bool queued = false;
        void* buffer = nullptr;
        int32_t length = 0;
        int32_t offset = 0;
        int32_t priority = 0;
        DVDCallback callback = nullptr;
        DVDFileInfo* next = nullptr;
        int32_t result = 0;
    } request;
};

struct DVDDir {
    int32_t entry = -1;
    uint32_t next = 0;
};

struct DVDDirEntry {
    int32_t entryNum;
    bool isDir;
    const char* name;  ///< Valid until the next call of this library.
};

void DVDInit();

/// The disc's table of files and folders. This host keeps it to itself: nothing may be read through the answer.
const void* DVDGetFSTLocation();

/// Whether the library shows its own screen when the drive fails for good. This host's drive never does: a read that
/// fails is reported to its caller, so there is nothing to show either way.
void DVDSetAutoFatalMessaging(bool enabled);

/// The number of a file or folder, or -1. Empty parts of a path are skipped, and ".." names nothing.
int32_t DVDConvertPathToEntrynum(const char* path);

bool DVDOpen(const char* path, DVDFileInfo* info);
bool DVDFastOpen(int32_t entry, DVDFileInfo* info);

/// Cancels the file's read, if one is under way.
bool DVDClose(DVDFileInfo* info);

/// Lists a folder in the order of its names, whatever their case.
bool DVDFastOpenDir(int32_t entry, DVDDir* dir);
bool DVDReadDir(DVDDir* dir, DVDDirEntry* out);

/// Queues a read; priority 0 is served first and 3 last. The bytes arrive together with the callback, never sooner, and
/// what lies past the end of the file reads as zeros. While the disc cannot be read, the read waits.
/// False for a file that is not open or already has a read under way.
bool DVDReadAsyncPrio(DVDFileInfo* info, void* buffer, int32_t length, int32_t offset, DVDCallback callback,
                      int32_t priority);

/// The same, but the calling thread sleeps until the read is over. Answers what the callback would be given.
int32_t DVDReadPrio(DVDFileInfo* info, void* buffer, int32_t length, int32_t offset, int32_t priority);

/// Ends the file's read, whose callback gets DVD_RESULT_CANCELED before this returns. Nothing arrives afterwards.
void DVDCancel(DVDFileInfo* info);

/// How many bytes of the file's latest read have arrived: none while it is under way, since they arrive together with
/// the callback, and all of them once it has succeeded.
int32_t DVDGetTransferredSize(const DVDFileInfo* info);

/// One of the DVD_STATE codes. Delivers the reads that have finished, so it may be polled in a loop.
int32_t DVDGetDriveStatus();
