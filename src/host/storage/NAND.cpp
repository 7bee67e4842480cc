/*
 * Keeps the console's saves as files in the save folder of the settings, and replaces a file whole
 * or not at all. Opening for writing makes a draft beside the target; NANDWrite fills it and
 * remembers its first failure, NANDClose syncs it and renames it over the target, and NANDDiscard
 * deletes it. Paths reach the folder through At, and errno values become results in ResultOf. One
 * Memory record holds what outlives a call: the current directory, the quota, the fault and the
 * file announced but not yet opened.
 */
#include "host/storage/NAND.h"

#include "host/Device.h"
#include "host/Echo.h"
#include "host/Settings.h"
#include "host/os/OSSystem.h"
#include "host/storage/ConsolePath.h"
#include "host/storage/SystemMemory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Drafts are known by name alone. NANDReadDir and the count of free room skip names that begin
// like this, and ClearDrafts deletes such files, so a save must not be named this way.
constexpr std::string_view kDraftPrefix = ".draft-";

struct Memory {
    bool draftsCleared = false;
    bool refusalReported = false;
    std::string currentDirectory = "/";
    fs::path created;  ///< Announced by NANDCreate and not opened since.
    host::SystemMemoryQuota quota;
    int32_t fault = NAND_RESULT_OK;
};

// The record is static and outlives a session, so the stop handler resets it. The next session
// then clears drafts and may report a refusal once more.
Memory& TheMemory()
{
    static Memory memory;
    host::Attach({.stop = [] { memory = {}; }});
    return memory;
}

int32_t ResultOf(int error)
{
    switch (error) {
    case 0:
        return NAND_RESULT_OK;
    case EACCES:
    case EPERM:
    case EROFS:
        return NAND_RESULT_ACCESS;
    case ENOMEM:
        return NAND_RESULT_ALLOC_FAILED;
    case EBUSY:
        return NAND_RESULT_BUSY;
    case EIO:
        return NAND_RESULT_CORRUPT;
    case EEXIST:
        return NAND_RESULT_EXISTS;
    case EBADF:
    case EINVAL:
    case EISDIR:
    case ENAMETOOLONG:
        return NAND_RESULT_INVALID;
    case EDQUOT:
    case EFBIG:
    case ENOSPC:
        return NAND_RESULT_MAXBLOCKS;
    case EMFILE:
    case ENFILE:
        return NAND_RESULT_MAXFD;
    case ENOENT:
    case ENOTDIR:
        return NAND_RESULT_NOEXISTS;
    default:
        return NAND_RESULT_UNKNOWN;
    }
}

/// The result of a system call that fails with -1.
int32_t Checked(int returned)
{
    // Reads errno, so no other call may come between the failing one and this.
    return returned < 0 ? ResultOf(errno) : NAND_RESULT_OK;
}

/// Tells the player, once, that the folder of the settings takes no saves.
void ReportRefusal(int error)
{
    if (!std::exchange(TheMemory().refusalReported, true))
        OSReport("cornerbeat: cannot write saves in \"%s\": %s\n",
                 host::Echo(host::CurrentSettings().saveFolder).c_str(), std::strerror(error));
}

/// The result of failing to make or to write a file or a folder, which the player hears of when the place is to blame,
/// as it is when it takes no files or has no room for them.
int32_t Refused(int error)
{
    // Running out of descriptors, for example, gets its result but no report, because the folder
    // is not to blame for it.
    if (error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT)
        ReportRefusal(error);
    return ResultOf(error);
}

bool IsDraft(const fs::directory_entry& entry)
{
    return entry.path().filename().string().starts_with(kDraftPrefix);
}

/// What a process that was cut off in mid-write left behind.
void ClearDrafts(const fs::path& folder)
{
    std::error_code error;
    // Goes through the subfolders as well, since a draft lies in the folder of its target.
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code ignored;  // a draft that stays counts for nothing
        // symlink_status does not follow links, so a link or a folder that bears the prefix is
        // left alone.
        if (IsDraft(*entry) && entry->symlink_status(ignored).type() == fs::file_type::regular)
            fs::remove(entry->path(), ignored);
    }
}

fs::path Folder()
{
    fs::path folder = host::CurrentSettings().saveFolder;
    std::error_code error;  // if this fails, so does whatever the caller goes on to do there
    fs::create_directories(folder, error);
    if (error)
        ReportRefusal(error.value());
    // Runs once, because a later sweep would delete the drafts of files that are open for writing.
    // At comes through here before any draft is made, so the sweep is over by then.
    if (!std::exchange(TheMemory().draftsCleared, true))
        ClearDrafts(folder);
    return folder;
}

std::string Absolute(const char* path)
{
    // From "/" the path "a" becomes "//a", whose empty name SplitConsolePath drops. An empty path
    // names the current directory itself.
    return path[0] == '/' ? path : TheMemory().currentDirectory + '/' + path;
}

/// Runs `action` on the place of a path in the folder.
template <typename Action>
int32_t At(const char* path, Action action)
{
    const std::string absolute = Absolute(path);
    // The names are views into `absolute`, which therefore has to be a variable that lasts as long
    // as they do.
    const auto names = host::SplitConsolePath(absolute);
    if (!names)
        return NAND_RESULT_INVALID;

    fs::path place = Folder();
    for (const std::string_view name : *names)
        place /= name;
    return action(place);
}

/// Makes a change among a folder's names survive a loss of power.
int32_t SyncFolderOf(const fs::path& place)
{
    // Syncing a file does not cover its name, which belongs to the folder, so the folder is opened
    // and synced by itself.
    const int folder = open(place.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return ResultOf(errno);
    const int32_t result = Checked(fsync(folder));
    close(folder);
    return result;
}

int32_t OpenDraft(const fs::path& place, NANDFileInfo& info, bool asCopy)
{
    // The draft shares the target's folder because rename cannot cross file systems. mkostemp
    // writes the name it chose over the six X's.
    std::string draft = place.parent_path() / (std::string(kDraftPrefix) + "XXXXXX");
    info.descriptor = mkostemp(draft.data(), O_CLOEXEC);
    if (info.descriptor < 0)
        return Refused(errno);
    // Kept only once the draft exists, so that NANDDiscard never unlinks the bare template.
    info.draftPath = draft;

    std::error_code error;
    // mkostemp has already made the draft, so the copy has to be allowed to overwrite it. If the
    // copy fails, NANDDiscard closes and deletes the draft, and the cause is still in `error`,
    // which that cleanup does not touch.
    if (asCopy && !fs::copy_file(place, draft, fs::copy_options::overwrite_existing, error))
        NANDDiscard(&info);
    return error ? Refused(error.value()) : NAND_RESULT_OK;
}

int32_t Commit(NANDFileInfo& info)
{
    // One failed write bars the commit, so a draft with a gap never replaces the old file.
    if (info.writeResult != NAND_RESULT_OK)
        return info.writeResult;
    // The bytes have to be on the disk before the rename: the other way round, a loss of power
    // could leave the file's name on contents that were never written.
    if (fsync(info.descriptor) < 0 || rename(info.draftPath.c_str(), info.path.c_str()) < 0)
        return Refused(errno);
    // The draft now bears the target's name. Emptying the path tells NANDDiscard that nothing is
    // left to unlink; after a failure above it is still set, and the draft gets deleted.
    info.draftPath.clear();
    return SyncFolderOf(info.path);
}

int32_t WriteAll(int descriptor, const uint8_t* data, uint32_t length)
{
    while (length > 0) {
        // write may take fewer bytes than it is offered, and the next round then sends the rest.
        const ssize_t written = write(descriptor, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Refused(errno);
        data += written;
        length -= static_cast<uint32_t>(written);
    }
    return NAND_RESULT_OK;
}

struct Room {
    uint64_t blocks = 0;
    uint64_t files = 0;
};

// `home` is what the quota leaves beside the saves that exist, `system` what the volume under the
// folder can still take.
struct FreeRoom {
    Room home;
    Room system;
};

int32_t MeasureFreeRoom(FreeRoom& free)
{
    struct statvfs volume;
    if (statvfs(Folder().c_str(), &volume) < 0)
        return ResultOf(errno);
    // Widened before multiplying, so that the product does not overflow where the fields have 32
    // bits. The division rounds down, as part of a block is no room for one.
    free.system.blocks = uint64_t{volume.f_bavail} * volume.f_frsize / NAND_BLOCK_SIZE;
    free.system.files = volume.f_files == 0 ? UINT64_MAX : volume.f_favail;  // some file systems have no such limit

    free.home = {TheMemory().quota.blocks, TheMemory().quota.files};
    std::error_code error;
    fs::recursive_directory_iterator entry(Folder(), fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // Only files and folders are what system memory holds, and a draft counts once it has taken its file's place.
        std::error_code unknown;
        // Links are not followed, so they count neither as files nor by the size of what they
        // point to.
        const fs::file_type type = entry->symlink_status(unknown).type();
        if (IsDraft(*entry) || (type != fs::file_type::regular && type != fs::file_type::directory))
            continue;
        const uint64_t size = type == fs::file_type::regular ? entry->file_size(unknown) : 0;
        // Rounds up: a single byte takes a whole block, one byte more than a block takes two, and
        // an empty file or a folder takes none. A size that cannot be read counts as no blocks.
        const uint64_t blocks = unknown ? 0 : (size + NAND_BLOCK_SIZE - 1) / NAND_BLOCK_SIZE;
        // The counts are unsigned, so no more is taken than is left: with 3 blocks remaining, a
        // file of 5 brings them to 0 instead of wrapping round to a huge number.
        free.home.blocks -= std::min(free.home.blocks, blocks);
        free.home.files -= std::min<uint64_t>(free.home.files, 1);
    }
    return ResultOf(error.value());
}

void StoreBigEndian(uint8_t* out, uint32_t value, int size)
{
    // The highest byte goes first: 0x1234 in 2 bytes is shifted by 8 and then by 0, which stores
    // 0x12 and 0x34.
    for (int i = 0; i < size; ++i)
        out[i] = static_cast<uint8_t>(value >> 8 * (size - 1 - i));
}

void StoreBannerText(uint8_t* out, const uint16_t* text)
{
    // Stops one unit short of the full length. That unit keeps the zero that NANDInitBanner put
    // there, so a text that is too long is cut and still terminated.
    for (uint32_t i = 0; i < NAND_BANNER_TEXT_LENGTH - 1 && text[i] != 0; ++i)
        StoreBigEndian(out + 2 * i, text[i], 2);
}

}  // namespace

void host::SetSystemMemoryQuota(SystemMemoryQuota quota)
{
    TheMemory().quota = quota;
}

// Until NAND_RESULT_OK is set again or the session stops, deleting, reading, writing, closing and
// discarding answer this result. Opening and asking for a type do not look at it.
void host::SetSystemMemoryFault(int32_t result)
{
    TheMemory().fault = result;
}

const char* NANDGetHomeDir()
{
    return "/";
}

int32_t NANDChangeDir(const char* path)
{
    NANDType type;
    if (const int32_t result = NANDGetType(path, &type); result != NAND_RESULT_OK)
        return result;
    if (type != NANDType::Directory)
        return NAND_RESULT_INVALID;
    // Stored as an absolute path, since a relative one would be read against itself at the next
    // call.
    TheMemory().currentDirectory = Absolute(path);
    return NAND_RESULT_OK;
}

int32_t NANDCreateDir(const char* path, uint8_t /*permissions*/, uint8_t /*attributes*/)
{
    return At(path, [](const fs::path& place) {
        // mkdir makes only the last folder of the path, so a missing parent comes back as
        // NAND_RESULT_NOEXISTS.
        return mkdir(place.c_str(), 0777) < 0 ? Refused(errno) : SyncFolderOf(place);
    });
}

int32_t NANDCreate(const char* path, uint8_t /*permissions*/, uint8_t /*attributes*/)
{
    if (const int32_t result = NANDGetStatus(path); result != NAND_RESULT_NOEXISTS)
        return result == NAND_RESULT_OK ? NAND_RESULT_EXISTS : result;
    return At(path, [](const fs::path& place) {
        // Nothing is made on the disk yet: NANDGetStatus still finds no file, and one that is
        // never opened and closed leaves no trace. There is room for one name, so a second
        // NANDCreate replaces the first.
        TheMemory().created = place;
        return NAND_RESULT_OK;
    });
}

int32_t NANDDelete(const char* path)
{
    if (TheMemory().fault != NAND_RESULT_OK)
        return TheMemory().fault;
    return At(path, [](const fs::path& place) {
        // remove_all takes a folder with everything in it, so a path that leads to the root of the
        // saves is refused.
        if (place == Folder())
            return NAND_RESULT_ACCESS;
        std::error_code error;
        // For a place that is not there remove_all answers 0 without an error, which has to be
        // told apart from success. After a real failure `error` decides.
        return fs::remove_all(place, error) == 0 && !error ? NAND_RESULT_NOEXISTS : ResultOf(error.value());
    });
}

int32_t NANDGetStatus(const char* path)
{
    NANDType type;
    return NANDGetType(path, &type);
}

int32_t NANDGetType(const char* path, NANDType* type)
{
    return At(path, [type](const fs::path& place) {
        struct stat status;
        // stat follows links: a link to a file counts as a file, and a link to nothing gives
        // NAND_RESULT_NOEXISTS. After a failure `*type` is left as it was.
        if (stat(place.c_str(), &status) < 0)
            return ResultOf(errno);
        *type = S_ISREG(status.st_mode)   ? NANDType::File
                : S_ISDIR(status.st_mode) ? NANDType::Directory
                                          : NANDType::Other;
        return NAND_RESULT_OK;
    });
}

int32_t NANDReadDir(const char* path, std::vector<std::string>* names)
{
    names->clear();
    return At(path, [names](const fs::path& place) {
        std::error_code error;
        for (fs::directory_iterator entry(place, error); !error && entry != fs::directory_iterator();
             entry.increment(error)) {
            std::string name = entry->path().filename();
            std::error_code danglingLink;
            // Leaves out links to nothing, which NANDGetType would not find either.
            if (!name.starts_with(kDraftPrefix) && entry->exists(danglingLink))
                names->push_back(std::move(name));
        }
        // The file system lists names in no particular order, so sorting makes the answer
        // repeatable. If the listing breaks off, the names found so far are still handed over with
        // the error.
        std::sort(names->begin(), names->end());
        return ResultOf(error.value());
    });
}

int32_t NANDOpen(const char* path, NANDFileInfo* info, NANDAccess access)
{
    return At(path, [=](const fs::path& place) {
        *info = {.path = place};
        // Any opening for writing uses up the announcement, even one of another file; reading
        // leaves it alone. On a match the target need not exist, and the draft starts empty.
        if (access != NANDAccess::Read && std::exchange(TheMemory().created, {}) == place)
            return OpenDraft(place, *info, false);

        NANDType type;
        if (const int32_t result = NANDGetType(path, &type); result != NAND_RESULT_OK)
            return result;
        // Only the host's folder can hold what is neither a file nor a folder, and a new file may take its name.
        const bool replacesOther = type == NANDType::Other && access == NANDAccess::Write;
        if (type != NANDType::File && !replacesOther)
            return NAND_RESULT_INVALID;
        // ReadWrite starts from a copy, so that what the caller does not overwrite survives the
        // commit. Write starts empty.
        if (access != NANDAccess::Read)
            return OpenDraft(place, *info, access == NANDAccess::ReadWrite);
        info->descriptor = open(place.c_str(), O_RDONLY | O_CLOEXEC);
        return Checked(info->descriptor);
    });
}

int32_t NANDClose(NANDFileInfo* info)
{
    // With a fault set the draft is not committed, so the old file stays. NANDDiscard runs in
    // either case to close the descriptor, and the earlier failure wins over its answer.
    int32_t result = TheMemory().fault;
    if (result == NAND_RESULT_OK && !info->draftPath.empty())
        result = Commit(*info);
    const int32_t closed = NANDDiscard(info);
    return result != NAND_RESULT_OK ? result : closed;
}

int32_t NANDDiscard(NANDFileInfo* info)
{
    if (info->descriptor < 0)
        return NAND_RESULT_INVALID;
    close(info->descriptor);
    if (!info->draftPath.empty())
        unlink(info->draftPath.c_str());
    *info = {};
    return TheMemory().fault;
}

int32_t NANDRead(NANDFileInfo* info, void* buffer, uint32_t length)
{
    if (TheMemory().fault != NAND_RESULT_OK)
        return TheMemory().fault;
    const ssize_t count = read(info->descriptor, buffer, length);
    return count < 0 ? ResultOf(errno) : static_cast<int32_t>(count);
}

int32_t NANDWrite(NANDFileInfo* info, const void* data, uint32_t length)
{
    // The first failure sticks: later writes answer it without touching the draft, even after the
    // fault is lifted, and Commit then refuses the draft.
    if (info->writeResult == NAND_RESULT_OK)
        info->writeResult = TheMemory().fault;
    if (info->writeResult == NAND_RESULT_OK)
        info->writeResult = WriteAll(info->descriptor, static_cast<const uint8_t*>(data), length);
    return info->writeResult == NAND_RESULT_OK ? static_cast<int32_t>(length) : info->writeResult;
}

int32_t NANDSeek(NANDFileInfo* info, int32_t offset, int32_t whence)
{
    // `whence` goes to lseek unchanged, so it has to be one of the system's SEEK values. Only the
    // answer is capped to 32 bits, not the position itself.
    const off_t position = lseek(info->descriptor, offset, whence);
    return position < 0 ? ResultOf(errno) : static_cast<int32_t>(std::min<off_t>(position, INT32_MAX));
}

int32_t NANDGetLength(NANDFileInfo* info, uint32_t* length)
{
    struct stat status;
    if (fstat(info->descriptor, &status) < 0)
        return ResultOf(errno);
    *length = static_cast<uint32_t>(std::min<off_t>(status.st_size, UINT32_MAX));
    return NAND_RESULT_OK;
}

int32_t NANDCheck(uint32_t blocks, uint32_t files, uint32_t* answer)
{
    FreeRoom free;
    // The mask is filled in even if measuring fails. When the volume cannot be queried all room
    // counts as 0, so any request above zero is marked as too large. Otherwise 10 blocks against 4
    // at home and 20 in the system set NAND_CHECK_HOME_BLOCKS alone.
    const int32_t result = MeasureFreeRoom(free);
    *answer = (blocks > free.home.blocks ? NAND_CHECK_HOME_BLOCKS : 0) |
              (files > free.home.files ? NAND_CHECK_HOME_FILES : 0) |
              (blocks > free.system.blocks ? NAND_CHECK_SYSTEM_BLOCKS : 0) |
              (files > free.system.files ? NAND_CHECK_SYSTEM_FILES : 0);
    // The player hears only of a full volume. A spent quota is left to the caller, which sees it
    // in the mask.
    if (*answer & (NAND_CHECK_SYSTEM_BLOCKS | NAND_CHECK_SYSTEM_FILES))
        ReportRefusal(ENOSPC);
    return result;
}

int32_t NANDFreeBlocks(uint32_t* blocks)
{
    FreeRoom free;
    // A save has to fit both limits, so the smaller one is the answer.
    const int32_t result = MeasureFreeRoom(free);
    *blocks = static_cast<uint32_t>(std::min(free.home.blocks, free.system.blocks));
    return result;
}

void NANDInitBanner(std::span<uint8_t, NAND_BANNER_HEADER_SIZE> header, uint32_t flags, const uint16_t* title,
                    const uint16_t* comment)
{
    constexpr uint32_t kSignature = 0x5749424E;
    // Cleared first, because StoreBannerText writes no terminator and the bytes between the fields
    // are not set below.
    std::fill(header.begin(), header.end(), 0);
    StoreBigEndian(&header[0x00], kSignature, 4);
    StoreBigEndian(&header[0x04], flags, 4);
    StoreBannerText(&header[0x20], title);
    StoreBannerText(&header[0x60], comment);
}
