/*
 * Carries out file calls on the disc with the console's asynchronous DVD functions, and hands
 * those for save devices to separate save functions. A disc read puts its whole 32-byte units
 * straight into the caller's buffer and brings the odd bytes at the end through a shared one. The
 * callback only clears `busy`; the next poll, seek or read then moves the position on and makes
 * the file idle. Polls of a busy file also check the drive and bring up the disc-error screen when
 * it is in trouble.
 */
#include "platform/storage/HALFileIO.h"

#include "host/os/OSMemory.h"
#include "host/storage/DVD.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRThread.h"
#include "platform/storage/ZRDiscError.h"
#include "platform/util/Align.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The drive transfers whole units of 32 bytes to an address aligned to 32, from an offset that is
// a multiple of 4.
constexpr uint32_t kTransferUnit = 32;
constexpr uint32_t kSeekUnit = 4;
constexpr int32_t kReadPriority = 2;

/// Receives the last 1 to 31 bytes of a read. All files share it: its bytes arrive together with their callback.
alignas(kTransferUnit) uint8_t s_DVDExtra[kTransferUnit];

/// The screen gets a record of its own: on a file that is being read, its "no disc" would pass for a failed read.
void ShowDiscError(FileStatus status)
{
    ZR_FP substitute{.status = status};
    g_App->discError->HandleError(substitute);
}

/// Accounts for a read that is no longer in flight, once: the state goes back to idle with it. A poll that found the
/// file idle and still added the length would move the file on past bytes that nobody has read.
void FinishRead(ZR_FP& file)
{
    if (file.state == ZR_FP::State::Reading) {
        // A member's position counts from the start of its archive while `size` is the member's
        // alone, so only a plain file can be held to its size.
        file.position += file.requestedLength;
        if (!file.inArchive)
            file.position = std::min(file.position, file.size);
    }
    file.state = ZR_FP::State::Idle;
}

uint32_t SeekOrigin(const ZR_FP& file, SeekFrom whence)
{
    switch (whence) {
    case SeekFrom::Current:
        return file.position;
    case SeekFrom::End:
        return file.memberStart + file.size;
    default:
        return file.memberStart;
    }
}

// Takes the length from the disc's file table, which is in memory, so listing a folder costs no
// disc read. The entry must be a file's.
uint32_t LengthOf(int32_t entry)
{
    DVDFileInfo info;
    DVDFastOpen(entry, &info);
    DVDClose(&info);
    return info.length;
}

}  // namespace

const void* FSTTable = nullptr;

bool HALFileIO::Init()
{
    FSTTable = DVDGetFSTLocation();
    return true;
}

void HALFileIO::Update()
{
    ShowDriveError(DVDGetDriveStatus());
}

void HALFileIO::ShowDriveError(int32_t driveStatus)
{
    // Other states, such as DVD_STATE_BUSY, are no error and show nothing.
    switch (driveStatus) {
    case DVD_STATE_RETRY:
        return ShowDiscError(FileStatus::Retry);
    case DVD_STATE_NO_DISK:
        return ShowDiscError(FileStatus::NoDisc);
    case DVD_STATE_WRONG_DISK:
        return ShowDiscError(FileStatus::WrongDisc);
    }
}

void HALFileIO::ReportMissing(const _Device& device, const char* name)
{
    char path[kMaxPath];
    ZRFileIO::CreatePath(path, device.rootedPath, device.basePath, name);
    if (device.IsDisc())
        ReportMissingFile(path);
    else
        ReportBadFile(name, "cannot be opened in the save folder");

    // The screen runs display frames, so other threads only report the file.
    if (ZRThread::IsMainThread())
        ShowDiscError(FileStatus::NotFound);
}

std::unique_ptr<ZR_FP> HALFileIO::Open(_Device& device, const char* name, uint32_t flags)
{
    auto file = std::make_unique<ZR_FP>();
    String::Copy(file->deviceId, device.id);
    String::Copy(file->name, name);
    file->openFlags = flags;

    // A save device other than system memory, such as a card slot, fails here without a search.
    const bool opened = device.IsDisc() ? OpenDiscFile(device, name, *file)
                                        : device.IsSystemMemory() && OpenSaveFile(device, name, *file);
    return opened ? std::move(file) : nullptr;
}

bool HALFileIO::HasDiscFile(const _Device& device, const char* folder, const char* name)
{
    char path[kMaxPath];
    ZRFileIO::CreatePath(path, device.rootedPath, folder, name);
    DVDFileInfo info;
    // A path that is not on the disc converts to -1, which DVDFastOpen refuses. An empty file
    // counts as missing, just as it does in OpenDiscFile.
    const bool has = DVDFastOpen(DVDConvertPathToEntrynum(path), &info) && info.length > 0;
    DVDClose(&info);
    return has;
}

bool HALFileIO::OpenDiscFile(const _Device& device, const char* name, ZR_FP& file)
{
    char path[kMaxPath];
    ZRFileIO::CreatePath(path, device.rootedPath, device.basePath, name);

    auto info = std::make_unique<DVDFileInfo>();
    if (!DVDFastOpen(DVDConvertPathToEntrynum(path), info.get()) || info->length == 0) {
        DVDClose(info.get());
        return false;
    }
    // The callback finds its file through this pointer, so the ZR_FP must stay at one address
    // while a read is in flight. Moving the unique_ptr that owns it does not disturb that.
    info->userData = &file;
    file.size = info->length;
    // The file holds a plain pointer from here on, and Close takes the ownership back.
    file.discFile = info.release();
    return true;
}

int32_t HALFileIO::Read(_Device& device, ZR_FP& file, void* buffer, int32_t length)
{
    return device.IsDisc() ? ReadDiscFile(file, buffer, length) : ReadSaveFile(device, file, buffer, length);
}

int32_t HALFileIO::ReadDiscFile(ZR_FP& file, void* buffer, int32_t length)
{
    // Settles the read or seek before this one, so that `position` is right. The fields below are
    // all set before the request, because the callback may run before DVDReadAsyncPrio returns.
    FinishRead(file);
    file.busy = true;
    file.done = false;
    file.state = ZR_FP::State::Reading;
    file.status = FileStatus::Ok;
    file.destination = static_cast<uint8_t*>(buffer);
    file.requestedLength = static_cast<uint32_t>(length);
    file.alignedLength = AlignDown(file.requestedLength, kTransferUnit);

    const bool onlyTail = file.alignedLength == 0;
    // Not zero only when a second read must follow. A length of 100 gives 96 bytes to the buffer
    // and a tail of 4; a length of 20 is one read of 32 bytes into s_DVDExtra, with no tail to
    // follow.
    file.tailLength = onlyTail ? 0 : file.requestedLength - file.alignedLength;
    // A read that the drive refuses, or that it reports failed, answers -1: answering its length, or 1 for one that
    // has started, would report the failure as a success.
    if (!DVDReadAsyncPrio(file.discFile, onlyTail ? s_DVDExtra : buffer, onlyTail ? kTransferUnit : file.alignedLength,
                          file.position, WiiDVDReadCallback, kReadPriority)) {
        file.busy = false;
        file.state = ZR_FP::State::Idle;
        file.status = FileStatus::Failed;
        return -1;
    }

    if (file.openFlags & kOpenAsync)
        return 1;
    while (!WaitForIOCompletion(file)) {
    }
    return file.Failed() ? -1 : length;
}

void HALFileIO::WiiDVDReadCallback(int32_t result, DVDFileInfo* info)
{
    ZR_FP& file = *static_cast<ZR_FP*>(info->userData);
    // Clearing the length as it is tested keeps the tail's own callback from asking for the tail
    // again. `position` has not moved yet, so a read of 100 bytes at 200 finds its tail at 296.
    if (result >= 0 && std::exchange(file.tailLength, 0) != 0) {
        if (DVDReadAsyncPrio(info, s_DVDExtra, kTransferUnit, file.position + file.alignedLength, WiiDVDReadCallback,
                             kReadPriority))
            return;
        // Refused, the tail has no callback to come: the file would stay busy for ever.
        result = DVD_RESULT_FATAL_ERROR;
    }

    if (result >= 0 && file.requestedLength != file.alignedLength) {
        uint8_t* const tail = file.destination + file.alignedLength;
        std::memcpy(tail, s_DVDExtra, file.requestedLength - file.alignedLength);
        // These bytes were written through the processor's cache, while the rest came straight
        // into memory. Hardware that reads memory directly would otherwise miss them.
        DCStoreRange(tail, file.requestedLength - file.alignedLength);
    }
    // A cancelled read is not a failure; it only stops being busy.
    if (result < 0 && result != DVD_RESULT_CANCELED)
        file.status = FileStatus::Failed;
    // Cleared last, since from here on the waiting code may use the buffer or start another read.
    file.busy = false;
}

bool HALFileIO::UpdateAsyncIO(ZR_FP& file, uint32_t* transferred)
{
    // Writing the progress over a failure would have the failed read finish as a good one.
    if (file.status != FileStatus::Failed)
        file.status = file.state == ZR_FP::State::Seeking ? FileStatus::Seeking : FileStatus::Reading;
    if (file.busy) {
        const int32_t driveStatus = DVDGetDriveStatus();
        if (transferred && (driveStatus == DVD_STATE_BUSY || driveStatus == DVD_STATE_WAITING))
            *transferred = static_cast<uint32_t>(DVDGetTransferredSize(file.discFile));
        ShowDriveError(driveStatus);
        return false;
    }
    FinishRead(file);
    file.done = true;
    return true;
}

// Despite its name it polls once and answers false while the read is in flight; ReadDiscFile loops
// on it to wait. `size` may receive the progress so far, and then the full length at the end. An
// idle file leaves both outputs untouched.
bool HALFileIO::WaitForIOCompletion(ZR_FP& file, void** buffer, uint32_t* size)
{
    if (file.state == ZR_FP::State::Idle)
        return true;
    if (file.busy)
        UpdateAsyncIO(file, size);
    // Asked again, because the callback may have come during the poll.
    if (file.busy)
        return false;
    if (buffer)
        *buffer = file.destination;
    if (size)
        *size = file.requestedLength;
    if (file.state == ZR_FP::State::Seeking)
        file.done = true;
    FinishRead(file);
    return true;
}

bool HALFileIO::Seek(_Device& device, ZR_FP& file, uint32_t offset, SeekFrom whence)
{
    if (!device.IsDisc())
        return SeekSaveFile(device, file, offset, whence);
    // The callback works out the tail's offset from `position`, which therefore must not move
    // during a read.
    if (file.busy)
        return false;

    // Comes before SeekOrigin, so that a seek from the current position counts the bytes of the
    // read just finished.
    FinishRead(file);
    // The unsigned sum wraps, so an offset of 0xFFFFFFF8 steps back 8: from the end of a plain
    // file of 100 bytes it gives 92.
    const uint32_t target = SeekOrigin(file, whence) + offset;
    if (!IsSeekable(file, target))
        return false;

    file.position = target;
    file.state = ZR_FP::State::Seeking;
    return (file.openFlags & kOpenAsync) || WaitForIOCompletion(file);
}

bool HALFileIO::IsSeekable(const ZR_FP& file, uint32_t target)
{
    const bool outside = file.inArchive ? target < file.memberStart : target > file.size;
    // The position in the disc file is what must be a multiple of 4: in a member that starts at
    // 4096, offset 6 gives 4102 and is refused.
    return !outside && target % kSeekUnit == 0;
}

void HALFileIO::Cancel(ZR_FP& file)
{
    // A read in flight ends with DVD_RESULT_CANCELED, so the callback frees the file without
    // marking a failure.
    if (file.discFile)
        DVDCancel(file.discFile);
}

bool HALFileIO::Close(_Device& device, std::unique_ptr<ZR_FP> file)
{
    if (!device.IsDisc())
        return CloseSaveFile(device, *file);
    // Freed on return, after DVDClose has finished with it.
    const std::unique_ptr<DVDFileInfo> info(file->discFile);
    return DVDClose(info.get());
}

uint64_t HALFileIO::GetFileSizeFromFile(_Device& device, const char* name)
{
    std::unique_ptr<ZR_FP> file = Open(device, name, kOpenRead);
    if (!file)
        return 0;
    const uint32_t size = file->size;
    Close(device, std::move(file));
    return size;
}

void HALFileIO::GetDirectory(_Device& device, const char* path)
{
    // Emptied first, so a folder that cannot be opened leaves an empty listing and not the
    // previous one.
    device.cachedCount = 0;
    if (device.IsDisc())
        FindFiles(device, path);
    else if (device.IsSystemMemory())
        FindSaveFiles(device, path ? path : "");
}

void HALFileIO::FindFiles(_Device& device, const char* path)
{
    char folder[kMaxPath];
    ZRFileIO::CreatePath(folder, device.rootedPath, path, nullptr);
    DVDDir dir;
    if (!DVDFastOpenDir(DVDConvertPathToEntrynum(folder), &dir))
        return;

    DVDDirEntry found;
    // Entries beyond the cache's 256 are left out of the listing.
    while (device.cachedCount < _Device::kCacheSize && DVDReadDir(&dir, &found)) {
        _DirEntry& entry = device.cache[device.cachedCount++];
        String::Copy(entry.name, found.name);
        entry.kind = found.isDir ? _DirEntry::Kind::Directory : _DirEntry::Kind::File;
        entry.size = found.isDir ? 0 : LengthOf(found.entryNum);
    }
}
