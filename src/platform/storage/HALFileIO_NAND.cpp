// The file back end's other half: the saves and their banner in system memory.

#include "host/storage/NAND.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/HALFileIO.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/util/Align.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// Follows the home's path.
constexpr const char* kBannerPath = "/banner.bin";

// Who may use what a save makes: the title itself, which reads and writes it, and also others who may read it.
constexpr uint8_t kTitleOnly = 0x30;
// The save itself is created with this, in OpenSaveFile, while the profile's folder and the banner
// are created with kTitleOnly.
constexpr uint8_t kTitleAndReaders = 0x34;

// Empty when there is no card service or no profile, and then the saves lie directly in the
// title's home.
const char* ProfileDirectory()
{
    return g_App->memCard ? g_App->memCard->profileDirectory : "";
}

std::string HomePath(const char* name)
{
    return std::string(NANDGetHomeDir()) + '/' + name;
}

// With the profile "one", the name "a.bin" gives home/one/a.bin; without a profile it gives
// home/a.bin. A path that does not fit into `path` is cut short by snprintf, not written past its
// end.
std::string ProfilePath(const char* name)
{
    const char* profile = ProfileDirectory();
    char path[kMaxPath * 2];
    if (profile[0] != '\0')
        std::snprintf(path, sizeof path, "%s/%s/%s", NANDGetHomeDir(), profile, name);
    else
        std::snprintf(path, sizeof path, "%s/%s", NANDGetHomeDir(), name);
    return path;
}

std::string BannerPath()
{
    return std::string(NANDGetHomeDir()) + kBannerPath;
}

// The result is in bytes, not a count of blocks: a length one byte over a block gives the size of
// two blocks, and zero stays zero.
uint32_t WholeBlocks(int32_t length)
{
    return AlignUp(static_cast<uint32_t>(length), NAND_BLOCK_SIZE);
}

// Each call overwrites the device's status, so after a chain of them the status tells of the last
// call made. Callers that ignore the answer still use it to record the result.
bool Succeeds(_Device& device, int32_t result)
{
    return HALFileIO::ConvertResultNAND(device, result);
}

/// For a call that makes something, which may as well be there already.
bool SucceedsOrExists(_Device& device, int32_t result)
{
    // The status still reads AlreadyExists when this returns true for something that was there
    // before; it lasts until the next result is recorded.
    return Succeeds(device, result) || result == NAND_RESULT_EXISTS;
}

bool HasBanner(_Device& device)
{
    return Succeeds(device, NANDGetStatus(BannerPath().c_str()));
}

// Counts only the icons in use, so that the size matches what NandCreateBanner puts into the file,
// without a gap at the end.
uint32_t BannerSize(const SaveBanner& banner)
{
    return NAND_BANNER_HEADER_SIZE + sizeof banner.picture + banner.iconCount * sizeof(SaveBanner::Icon);
}

uint64_t BannerBlocks()
{
    return g_App->memCard ? ZRMemCard::BytesToBlocks(BannerSize(g_App->memCard->banner)) : 0;
}

// The text goes through an array as long as the banner's field before it is widened, so that a
// long title is cut instead of running over `wide`.
std::array<uint16_t, NAND_BANNER_TEXT_LENGTH> BannerText(const char* text)
{
    char cut[NAND_BANNER_TEXT_LENGTH];
    String::Copy(cut, text);
    std::array<uint16_t, NAND_BANNER_TEXT_LENGTH> wide = {};
    String::AsciiToUnicode(cut, wide.data());
    return wide;
}

std::array<uint8_t, NAND_BANNER_HEADER_SIZE> BannerHeader(const ZRMemCard& saves)
{
    constexpr uint32_t kIconsBounce = 0x10;
    constexpr size_t kIconSpeeds = 0x09;  // the low byte of the word: two bits an icon, each slower than the last

    std::array<uint8_t, NAND_BANNER_HEADER_SIZE> header;
    NANDInitBanner(header, kIconsBounce, BannerText(saves.shortTitle).data(), BannerText(saves.comment).data());
    // The product binds tighter than the shift, so icon n adds the value n at bit 2n. Four icons
    // add 0x00, 0x04, 0x20 and 0xC0, which makes 0xE4 and fills the byte.
    for (uint32_t icon = 0; icon < saves.banner.iconCount; ++icon)
        header[kIconSpeeds] |= icon << 2 * icon;
    return header;
}

// Zero also when the file cannot be opened, which a caller cannot tell from an empty file by the
// length alone.
uint32_t LengthOf(_Device& device, const char* path)
{
    NANDFileInfo info;
    uint32_t length = 0;
    if (Succeeds(device, NANDOpen(path, &info, NANDAccess::Read))) {
        Succeeds(device, NANDGetLength(&info, &length));
        Succeeds(device, NANDClose(&info));
    }
    return length;
}

// Results that are not negative may be byte counts or positions as well as plain success, so the
// default case turns them all into Ok. A negative code without a case of its own becomes
// OtherError.
MC_RESULT StatusOf(int32_t result)
{
    switch (result) {
    case NAND_RESULT_ACCESS:
        return MC_RESULT::AccessDenied;
    case NAND_RESULT_ALLOC_FAILED:
        return MC_RESULT::AllocationFailed;
    case NAND_RESULT_BUSY:
        return MC_RESULT::Busy;
    case NAND_RESULT_CORRUPT:
        return MC_RESULT::Corrupt;
    case NAND_RESULT_ECC_CRIT:
        return MC_RESULT::EccCritical;
    case NAND_RESULT_EXISTS:
        return MC_RESULT::AlreadyExists;
    case NAND_RESULT_INVALID:
        return MC_RESULT::Invalid;
    case NAND_RESULT_MAXBLOCKS:
        return MC_RESULT::TooManyBlocks;
    case NAND_RESULT_MAXFD:
        return MC_RESULT::TooManyOpenFiles;
    case NAND_RESULT_MAXFILES:
        return MC_RESULT::TooManyFiles;
    case NAND_RESULT_NOEXISTS:
        return MC_RESULT::NoFile;
    case NAND_RESULT_AUTHENTICATION:
        return MC_RESULT::AuthenticationFailed;
    default:
        return result >= 0 ? MC_RESULT::Ok : MC_RESULT::OtherError;
    }
}

}  // namespace

bool HALFileIO::ConvertResultNAND(_Device& device, int32_t result)
{
    device.status = StatusOf(result);
    return result >= 0;
}

// False means that the folder could not be entered or a new file could not be made. True does not
// promise an open file: `file` may hold a record whose open failed, and the device's status tells
// which it is.
bool HALFileIO::OpenSaveFile(_Device& device, const char* name, ZR_FP& file)
{
    if (!Succeeds(device, NANDChangeDir(NANDGetHomeDir())))
        return false;
    if (const char* profile = ProfileDirectory(); profile[0] != '\0') {
        // The folder is created on each open, since the first save of a profile finds none; one
        // that exists already is no failure.
        if (!SucceedsOrExists(device, NANDCreateDir(profile, kTitleOnly, 0)) ||
            !Succeeds(device, NANDChangeDir(HomePath(profile).c_str())))
            return false;
    }

    // Flags that ask for neither kind of writing mean reading, which decides below whether a
    // missing file may be created.
    const NANDAccess access = file.openFlags & kOpenReadWrite ? NANDAccess::ReadWrite
                              : file.openFlags & kOpenWrite   ? NANDAccess::Write
                                                              : NANDAccess::Read;
    const std::string path = ProfilePath(name);
    auto info = std::make_unique<NANDFileInfo>();
    int32_t result = NANDOpen(path.c_str(), info.get(), access);
    // Only a missing file that is to be written is created and then opened again. Any other
    // failure, and a missing file that is to be read, goes on to the checks below.
    if (result == NAND_RESULT_NOEXISTS && access != NANDAccess::Read) {
        if (!SucceedsOrExists(device, NANDCreate(path.c_str(), kTitleAndReaders, 0)))
            return false;
        if (result = NANDOpen(path.c_str(), info.get(), access); !Succeeds(device, result))
            return false;
    }

    // A file that cannot be opened still gets its record, which reads, writes and closes as a failure; a save that is
    // not there to be read counts as empty. Only a file that is to be written is told of: it is the save that fails.
    if (!Succeeds(device, result) && access != NANDAccess::Read)
        ReportBadFile(name, "cannot be opened in the save folder");
    if (result == NAND_RESULT_OK)
        Succeeds(device, NANDGetLength(info.get(), &file.size));
    // The raw pointer in `file` owns the record from here on, until CloseSaveFile takes it back
    // and frees it.
    file.nandFile = info.release();
    return true;
}

// The library is asked for whole blocks, so `buffer` must have room for `length` rounded up to a
// block, not just for `length`. The answer is `length` when every block came, 0 when fewer bytes
// came, and -1 on failure; it is never a partial count.
int32_t HALFileIO::ReadSaveFile(_Device& device, ZR_FP& file, void* buffer, int32_t length)
{
    const int32_t result = NANDRead(file.nandFile, buffer, WholeBlocks(length));
    if (!Succeeds(device, result))
        return -1;
    return static_cast<uint32_t>(result) == WholeBlocks(length) ? length : 0;
}

// As with reading, whole blocks are moved: `data` must be readable up to the end of its last
// block, and the bytes beyond `length` go into the file too.
int32_t HALFileIO::Write(_Device& device, ZR_FP& file, const void* data, int32_t length)
{
    if (!device.IsSystemMemory())
        return 0;

    const int32_t written = NANDWrite(file.nandFile, data, WholeBlocks(length));
    // Whatever the library reports, the status becomes Corrupt, which HALMemCard::Save takes for
    // damaged memory. Marking the file as failed makes CloseSaveFile discard it.
    if (!Succeeds(device, written)) {
        device.status = MC_RESULT::Corrupt;
        file.status = FileStatus::Failed;
        return -1;
    }
    const int32_t result = static_cast<uint32_t>(written) == WholeBlocks(length) ? length : 0;

    // The file is written, but it counts only once it is closed, when it takes the place of the old one: the banner
    // must fit beside it there.
    const bool bannerInPlace =
        HasBanner(device) || !g_App->memCard ||
        (FitsInPlaceOf(device, file.name, ZRMemCard::BytesToBlocks(WholeBlocks(length)) + BannerBlocks(), 2) &&
         NandCreateBanner(device));
    // Without a banner the save is given up although its own data went through: the mark makes the
    // close discard the new file instead of putting it in place of the old one.
    if (!bannerInPlace) {
        file.status = FileStatus::Failed;
        return -1;
    }
    return result;
}

// The banner must not exist yet, because here an existing file counts as a failure, and the card
// service must be there. Write checks both before it calls this.
bool HALFileIO::NandCreateBanner(_Device& device)
{
    const std::string path = BannerPath();
    NANDFileInfo info;
    if (!Succeeds(device, NANDCreate(path.c_str(), kTitleOnly, 0)) ||
        !Succeeds(device, NANDOpen(path.c_str(), &info, NANDAccess::Write)))
        return false;

    const SaveBanner& banner = g_App->memCard->banner;
    std::vector<uint8_t> file(BannerSize(banner));
    std::ranges::copy(BannerHeader(*g_App->memCard), file.begin());
    // Header, picture and icons lie back to back. Each copy returns where it ended, and the next
    // piece starts there.
    auto place = std::ranges::copy(banner.picture, file.begin() + NAND_BANNER_HEADER_SIZE).out;
    for (const SaveBanner::Icon& icon : std::span(banner.icons).first(banner.iconCount))
        place = std::ranges::copy(icon, place).out;

    const int32_t written = NANDWrite(&info, file.data(), static_cast<uint32_t>(file.size()));
    // A short write fails as well as a refused one. `info` lives on the stack, so the file is
    // closed before either way out.
    if (!Succeeds(device, written) || static_cast<size_t>(written) != file.size()) {
        Succeeds(device, NANDClose(&info));
        return false;
    }
    return Succeeds(device, NANDClose(&info));
}

// The library is asked for the current place only when the seek is relative to it; the move itself
// is then made from the start of the file.
bool HALFileIO::SeekSaveFile(_Device& device, ZR_FP& file, uint32_t offset, SeekFrom whence)
{
    // The place is checked before the file moves, so that a seek that is refused leaves it where it was.
    uint32_t origin = whence == SeekFrom::End ? file.size : 0;
    if (whence == SeekFrom::Current) {
        const int32_t here = NANDSeek(file.nandFile, 0, static_cast<int32_t>(SeekFrom::Current));
        if (!Succeeds(device, here))
            return false;
        origin = static_cast<uint32_t>(here);
    }
    // The sum wraps, which is how a step backwards works: from 96, an offset of 0xFFFFFFE0 (-32)
    // gives 64. A step back past the start wraps to a huge target, which IsSeekable refuses for
    // lying outside the file.
    const uint32_t target = origin + offset;
    if (!IsSeekable(file, target) ||
        !Succeeds(device, NANDSeek(file.nandFile, static_cast<int32_t>(target), static_cast<int32_t>(SeekFrom::Start))))
        return false;
    file.position = target;
    return true;
}

// Takes the record back, so it is freed whether or not the close succeeds; file.nandFile must not
// be used afterwards. A file marked as failed is discarded instead of closed.
bool HALFileIO::CloseSaveFile(_Device& device, ZR_FP& file)
{
    const std::unique_ptr<NANDFileInfo> info(file.nandFile);
    return Succeeds(device, file.Failed() ? NANDDiscard(info.get()) : NANDClose(info.get()));
}

// With `wholeName` the name is taken from the title's home, which is how a profile's folder itself
// is deleted; otherwise it is a file within the current profile. On other devices nothing is done
// and the answer is true.
bool HALFileIO::Delete(_Device& device, const char* name, bool wholeName)
{
    if (!device.IsSystemMemory())
        return true;
    // OpenSaveFile may have left the profile's folder as the current one, and that may be the very
    // folder to be deleted.
    if (!Succeeds(device, NANDChangeDir(NANDGetHomeDir())))
        return false;
    // Without a name the path would be the profile's whole folder.
    if (name[0] == '\0')
        return Succeeds(device, NAND_RESULT_INVALID);
    return Succeeds(device, NANDDelete((wholeName ? HomePath(name) : ProfilePath(name)).c_str()));
}

bool HALFileIO::FitsInPlaceOf(_Device& device, const char* name, uint64_t blocks, uint32_t files)
{
    // The file that the save replaces gives back its room: asked for in full, a save could never take the place of
    // a file that fills what is free, nor be written again once system memory is full.
    const std::string path = ProfilePath(name);
    if (NANDType type; NANDGetType(path.c_str(), &type) == NAND_RESULT_OK && type == NANDType::File) {
        // The values are unsigned, so no more is taken off than is there: 5 blocks in place of a
        // file of 3 need 2 more, and in place of a file of 8 they need 0, not a wrapped number.
        blocks -= std::min(blocks, ZRMemCard::BytesToBlocks(LengthOf(device, path.c_str())));
        files -= std::min(files, 1u);
    }
    return NandCheckSpace(device, ZRMemCard::BytesFromBlocks(blocks), files);
}

uint64_t HALFileIO::FreeSpace(_Device& device)
{
    if (!device.IsSystemMemory())
        return 0;
    uint32_t blocks = 0;
    return Succeeds(device, NANDFreeBlocks(&blocks)) ? ZRMemCard::BytesFromBlocks(blocks) : UINT64_MAX;
}

// Leaves the reason in the device's status, from which HALMemCard::ReportNoRoom picks its message.
bool HALFileIO::NandCheckSpace(_Device& device, uint64_t bytes, uint32_t files)
{
    uint32_t answer = 0;
    // A successful call only means that the question was answered. Whether there is room stands in
    // the bits of `answer`, and zero means that there is.
    if (!Succeeds(device, NANDCheck(static_cast<uint32_t>(ZRMemCard::BytesToBlocks(bytes)), files, &answer)))
        return false;

    // Blocks are looked at before files, so a lack of both is reported as a lack of blocks.
    if (answer & (NAND_CHECK_HOME_BLOCKS | NAND_CHECK_SYSTEM_BLOCKS))
        device.status = MC_RESULT::LacksBlocks;
    else if (answer & (NAND_CHECK_HOME_FILES | NAND_CHECK_SYSTEM_FILES))
        device.status = MC_RESULT::LacksFiles;
    else if (answer != 0)
        device.status = MC_RESULT::LacksSpace;
    return answer == 0;
}

bool HALFileIO::EnoughSpaceNAND(_Device& device, uint64_t bytes, const char* name)
{
    // One file is the save, the second the banner that Write makes if there is none.
    return FitsInPlaceOf(device, name, ZRMemCard::BytesToBlocks(bytes), HasBanner(device) ? 1 : 2);
}

// The save counts as there only if it can be opened for reading. The banner is looked for first,
// so without one the save is not touched.
bool HALFileIO::SaveExistsNAND(_Device& device, const char* name)
{
    NANDFileInfo info;
    if (!HasBanner(device) || !Succeeds(device, NANDOpen(HomePath(name).c_str(), &info, NANDAccess::Read)))
        return false;
    Succeeds(device, NANDClose(&info));
    return true;
}

void HALFileIO::FindSaveFiles(_Device& device, const char* path)
{
    const std::string folder = HomePath(path);
    std::vector<std::string> names;
    // The folder is also made the current one, because the names that come back are bare and
    // NANDGetType and LengthOf are called with them as they are.
    if (!Succeeds(device, NANDChangeDir(folder.c_str())) || !Succeeds(device, NANDReadDir(folder.c_str(), &names)))
        return;

    // The limit covers the names of this one listing, while entries are added at cachedCount; the
    // count must therefore be zero on entry, or the cache would overflow.
    for (const std::string& name : std::span(names).first(std::min<size_t>(names.size(), _Device::kCacheSize))) {
        NANDType type;
        // One entry that cannot be looked at empties the whole list, so that no caller takes a
        // part of the folder for all of it.
        if (!Succeeds(device, NANDGetType(name.c_str(), &type))) {
            device.cachedCount = 0;
            return;
        }
        _DirEntry& entry = device.cache[device.cachedCount++];
        String::Copy(entry.name, name);
        // The cast carries the number over unchanged, so _DirEntry::Kind and NANDType must keep
        // the same values.
        entry.kind = static_cast<_DirEntry::Kind>(type);
        entry.size = type == NANDType::File ? LengthOf(device, name.c_str()) : 0;
    }
}
