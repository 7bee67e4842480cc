/*
 * Serves the disc library from files on this machine, one read at a time. A read is linked into
 * the queue through its own DVDFileInfo, and g_completion is raised while there is a read to serve
 * and the disc is readable. Its handler transfers the head of the queue, unlinks it, and then runs
 * the callback or wakes the sleeping threads. DVDReadPrio is the same read without a callback,
 * slept on until `queued` drops. Entry numbers come from g_tree, which is emptied together with
 * the queue when the drive stops.
 */
#include "host/storage/DVD.h"

#include "host/Device.h"
#include "host/os/Interrupt.h"
#include "host/os/OSThread.h"
#include "host/storage/DiscDrive.h"
#include "host/storage/DiscTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

void ServeNextRead();

host::DiscTree g_tree;
host::DiscCondition g_condition = host::DiscCondition::Readable;
DVDFileInfo* g_queue = nullptr;  ///< By priority, then by age.
host::Interrupt g_completion(ServeNextRead);
OSThreadQueue g_readers;
host::DiscTransferLog* g_log = nullptr;

/// The drive is as fast as this machine's: a read completes at the next chance to interrupt.
void ScheduleNextRead()
{
    if (g_queue && g_condition == host::DiscCondition::Readable)
        g_completion.Raise();
    else
        g_completion.Cancel();
}

void Enqueue(DVDFileInfo& info)
{
    DVDFileInfo** link = &g_queue;
    // Stepping past equal priorities keeps the older read first: with 1, 2, 2 waiting, a new 2
    // goes last and a new 1 goes second. A more urgent read may become the head, because no
    // transfer begins before its interrupt.
    while (*link && (*link)->request.priority <= info.request.priority)
        link = &(*link)->request.next;
    info.request.next = *link;
    info.request.queued = true;
    *link = &info;
    ScheduleNextRead();
}

void Complete(DVDFileInfo& info, int32_t result)
{
    // A cancelled read may sit anywhere in the queue, so it is searched for. Holding the address
    // of the link makes unlinking the head the same step as unlinking any other.
    for (DVDFileInfo** link = &g_queue; *link; link = &(*link)->request.next) {
        if (*link == &info) {
            *link = info.request.next;
            break;
        }
    }
    // The record has to be finished before the callback, which may start another read on it: with
    // `queued` still set that read would be refused, and a result stored afterwards would land in
    // the new request.
    info.request.queued = false;
    info.request.result = result;
    ScheduleNextRead();

    if (info.request.callback) {
        // DVDCancel gets here from an ordinary thread too, so interrupts are masked for the
        // callback to run as one.
        const OSInterruptMask mask;
        info.request.callback(result, &info);
    } else {
        OSWakeupThread(&g_readers);
    }
}

int32_t Transfer(const DVDFileInfo& info)
{
    const DVDFileInfo::Request& request = info.request;
    auto* const buffer = static_cast<uint8_t*>(request.buffer);
    int64_t done = 0;
    while (done < request.length) {
        // pread may deliver less than it was asked for, so the loop goes on from `done` until the
        // length is reached or the file ends.
        const ssize_t count = pread(info.descriptor, buffer + done, request.length - done, request.offset + done);
        if (count == 0)
            break;
        // A call that a signal cut short is no failure: it adds 0 bytes and is made again.
        if (count < 0 && errno != EINTR)
            return DVD_RESULT_FATAL_ERROR;
        done += count < 0 ? 0 : count;
    }

    // Reading 32 bytes at 96 from a file of 100 gets 4, clears the other 28 and still answers 32.
    // If the file has shrunk to 98 since it was opened, 96 + 2 is below 100 and the read fails.
    if (done < request.length) {
        // Ending before the length that it was opened with, the file has been cut under us.
        if (request.offset + done < info.length)
            return DVD_RESULT_FATAL_ERROR;
        std::memset(buffer + done, 0, request.length - done);
    }
    return request.length;
}

// Uses the head without a check. That holds because each change of the queue or the condition ends
// in ScheduleNextRead, or happens in StopDrive, and both withdraw the interrupt when there is
// nothing to serve.
void ServeNextRead()
{
    // Logged before the transfer, so a read that then fails is listed, while one cancelled in the
    // queue is not.
    if (g_log)
        g_log->transfers.push_back({.offset = g_queue->request.offset, .length = g_queue->request.length});
    Complete(*g_queue, Transfer(*g_queue));
}

void StopDrive()
{
    g_completion.Cancel();
    g_queue = nullptr;
    g_condition = host::DiscCondition::Readable;
    g_tree = {};
}

}  // namespace

void host::SetDiscCondition(DiscCondition condition)
{
    // Attaches StopDrive first, so that a condition set before any other call is also undone at
    // the stop.
    DVDInit();
    g_condition = condition;
    ScheduleNextRead();
}

host::DiscTransferLog::DiscTransferLog()
{
    g_log = this;
}

host::DiscTransferLog::~DiscTransferLog()
{
    g_log = nullptr;
}

void DVDInit()
{
    host::Attach({.stop = StopDrive});
}

void DVDSetAutoFatalMessaging(bool) {}

const void* DVDGetFSTLocation()
{
    DVDInit();
    return &g_tree;
}

int32_t DVDConvertPathToEntrynum(const char* path)
{
    DVDInit();
    return g_tree.Find(path);
}

bool DVDOpen(const char* path, DVDFileInfo* info)
{
    return DVDFastOpen(DVDConvertPathToEntrynum(path), info);
}

bool DVDFastOpen(int32_t entry, DVDFileInfo* info)
{
    *info = {.userData = info->userData};
    // By now the record is reset to a closed one that keeps only the caller's userData, so a
    // failure from here on leaves it closed.
    const host::DiscTree::Entry* file = g_tree.Get(entry);
    if (!file || file->isFolder)
        return false;

    info->descriptor = open(file->place.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    // Reads count lengths and offsets in int32_t, so a larger file is refused. DVDClose accepts a
    // descriptor of -1, whichever of the checks failed.
    if (info->descriptor < 0 || fstat(info->descriptor, &status) < 0 || status.st_size > INT32_MAX) {
        DVDClose(info);
        return false;
    }
    info->length = static_cast<uint32_t>(status.st_size);
    return true;
}

bool DVDClose(DVDFileInfo* info)
{
    // Closed first, so that the callback of the cancelled read cannot start another.
    if (info->descriptor >= 0)
        close(info->descriptor);
    info->descriptor = -1;
    DVDCancel(info);
    return true;
}

bool DVDFastOpenDir(int32_t entry, DVDDir* dir)
{
    const host::DiscTree::Entry* folder = g_tree.Get(entry);
    if (!folder || !folder->isFolder)
        return false;
    // DVDReadDir walks this list by position. Listing the folder again, which a path lookup may do
    // too, replaces the list under a walk that is still going on.
    g_tree.List(entry);
    *dir = {.entry = entry};
    return true;
}

bool DVDReadDir(DVDDir* dir, DVDDirEntry* out)
{
    const host::DiscTree::Entry* folder = g_tree.Get(dir->entry);
    if (!folder || dir->next >= folder->children.size())
        return false;
    const int32_t number = folder->children[dir->next++];
    const host::DiscTree::Entry& child = *g_tree.Get(number);
    *out = {.entryNum = number, .isDir = child.isFolder, .name = child.name.c_str()};
    return true;
}

bool DVDReadAsyncPrio(DVDFileInfo* info, void* buffer, int32_t length, int32_t offset, DVDCallback callback,
                      int32_t priority)
{
    // A record has room for one request and one link, so a second read has to wait until the first
    // has left the queue.
    if (info->descriptor < 0 || info->request.queued || length < 0 || offset < 0)
        return false;
    info->request = {.buffer = buffer, .length = length, .offset = offset, .priority = priority, .callback = callback};
    Enqueue(*info);
    return true;
}

int32_t DVDReadPrio(DVDFileInfo* info, void* buffer, int32_t length, int32_t offset, int32_t priority)
{
    if (!DVDReadAsyncPrio(info, buffer, length, offset, nullptr, priority))
        return DVD_RESULT_FATAL_ERROR;
    // One queue holds the sleepers of every file, so a thread may wake for another's read and has
    // to look at its own flag again.
    while (info->request.queued)
        OSSleepThread(&g_readers);
    return info->request.result;
}

void DVDCancel(DVDFileInfo* info)
{
    // Complete clears `queued` before the callback, so a cancel from inside that callback does
    // nothing.
    if (info->request.queued)
        Complete(*info, DVD_RESULT_CANCELED);
}

int32_t DVDGetTransferredSize(const DVDFileInfo* info)
{
    const DVDFileInfo::Request& request = info->request;
    return request.queued || request.result < 0 ? 0 : request.result;
}

int32_t DVDGetDriveStatus()
{
    host::Poll();
    // The disc's condition outranks the queue: reads that wait for an ejected disc show as
    // DVD_STATE_NO_DISK, not as busy.
    switch (g_condition) {
    case host::DiscCondition::Ejected:
        return DVD_STATE_NO_DISK;
    case host::DiscCondition::WrongDisc:
        return DVD_STATE_WRONG_DISK;
    case host::DiscCondition::Unreadable:
        return DVD_STATE_RETRY;
    case host::DiscCondition::Readable:
        break;
    }
    return g_queue ? DVD_STATE_BUSY : DVD_STATE_END;
}
