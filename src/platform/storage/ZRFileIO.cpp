/*
 * Routes file requests to a drive back end through devices found by their identifier text. A file
 * keeps only that identifier, so reading, writing, seeking and closing look the device up again
 * and fail once it is unmounted. Opening tries the mounted archives first, if the device's flags
 * allow it, then the back end. An archive keeps up to two open handles that are pointed at one
 * member after another; closing a member leaves its handle open, and unmounting the archive closes
 * it. Update polls reads and runs callbacks from each device's list of open files.
 */
#include "platform/storage/ZRFileIO.h"

#include "graphics/font/ZRFont.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRThread.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/HALFileIO.h"
#include "platform/storage/PAKArchive.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/ui/ZRLoadScrn.h"
#include "platform/util/Align.h"
#include "platform/util/String.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace {

/// A root is a drive: one of the named ones, or a letter and its colon.
std::string_view DriveOf(std::string_view root)
{
    // These match only as the whole root; "live" has no colon, so cutting at two characters would
    // spoil it. A root such as "D:/x" matches none and gives "D:".
    constexpr std::string_view kNamedDrives[] = {"cdrom0:", "host0:", "game:", "disc0:", "save:", "live"};
    const bool named = std::find(std::begin(kNamedDrives), std::end(kNamedDrives), root) != std::end(kNamedDrives);
    return named ? root : root.substr(0, 2);
}

/// The name under which an archive holds a path: what follows the data folder and the one character after it, or
/// the whole path when it does not name the data folder.
const char* ArchiveKeyOf(const char* path)
{
    // With "DATA_WII" as the data folder, "DATA_WII/UI/A.TEX" gives "UI/A.TEX". A path that ends
    // with the folder's name gives an empty key, since stepping on from there would pass the
    // terminator.
    const char* const rest = String::Strstr(path, kDataFolder);  // just past it
    if (!rest)
        return path;
    return *rest ? rest + 1 : rest;
}

/// The key that opening a file looks for: the path in upper case, but without a base path the name as it is.
const char* OpeningKey(std::span<char> buffer, const char* basePath, const char* name)
{
    // Open and IsOnDisc both build their key here, so the two agree on which member a name means.
    if (basePath && *basePath)
        ZRFileIO::CreatePath(buffer, nullptr, basePath, name);
    else
        String::Copy(buffer, name);
    return ArchiveKeyOf(buffer.data());
}

/// The key that asking for a file looks for: the base path, a "/" even after an empty one, and the name, in upper
/// case.
const char* ExistsKey(std::span<char> buffer, const char* basePath, const char* name)
{
    std::snprintf(buffer.data(), buffer.size(), "%s/%s", basePath, name);
    return ArchiveKeyOf(String::ToUpper(buffer.data()));
}

bool IsArchiveName(std::string_view name)
{
    // Only the last dot counts: "a.pak.bak" is not an archive name, and neither is a name without
    // a dot.
    const size_t dot = name.rfind('.');
    return dot != name.npos && String::EqualsIgnoringCase(name.substr(dot), ".pak");
}

/// Makes room in the file's own buffer, and rounds `length` up to what is then read.
bool AllocateReadBuffer(const _Device& device, ZR_FP& file, int32_t& length)
{
    constexpr int64_t kReadUnit = 1024;
    // Worked out in 64 bits because rounding can leave the 32-bit range: a length of 2147483647
    // becomes 2147483648, which the check below refuses while the old buffer is still in place.
    const int64_t rounded = AlignUp<int64_t>(length, kReadUnit);
    // A save moves whole blocks, so its buffer is rounded up once more, to the block size. The
    // length to read stays at the smaller rounding: 1500 bytes are read as 2048, however large the
    // room.
    const int64_t room = device.IsDisc() ? rounded : AlignUp<int64_t>(rounded, ZRMemCard::kBlockSize);
    if (room > INT32_MAX)
        return false;

    // The old buffer goes before the new one is taken, so the heap need not hold both. If the
    // allocation fails the file is left with no buffer at all.
    g_App->mainHeap->Free(file.ownedBuffer);
    file.ownedBuffer = FileData(*g_App->mainHeap, static_cast<uint32_t>(room)).Release();
    length = static_cast<int32_t>(rounded);
    return file.ownedBuffer != nullptr;
}

}  // namespace

// Defined here and not in the header, where the back end and the archive are only declared:
// destroying their unique_ptr needs the complete types.
ZRFileIO::ZRFileIO() = default;

ZRFileIO::~ZRFileIO()
{
    // Harmless after an explicit Shutdown, since the lists are then empty and the back end is
    // already gone.
    Shutdown();
}

bool ZRFileIO::Init()
{
    m_backEnd = std::make_unique<HALFileIO>();
    return m_backEnd->Init();
}

bool ZRFileIO::Shutdown()
{
    // Archives go first because closing their handles needs both the device, found by identifier,
    // and the back end. The front archive is the first of its name, so the lookup finds that very
    // one and each pass removes it.
    while (!m_archives.empty())
        UnmountPAKFile(m_archives.front()->GetMountName());
    m_devices.clear();
    m_backEnd.reset();
    return true;
}

bool ZRFileIO::InitMultistream(uint32_t)
{
    return true;
}

bool ZRFileIO::Sync()
{
    return true;
}

void ZRFileIO::Update(uint32_t interval)
{
    // The disc-error screen draws and the callbacks belong to the engine: both wait for the main thread's next call.
    if (!ZRThread::IsMainThread())
        return;

    // With an interval of 3 the third call checks; 0 and 1 both check on every call. The count
    // starts again even when no device is mounted.
    if (++m_updatesSinceCheck >= interval) {
        m_updatesSinceCheck = 0;
        if (!m_devices.empty())
            m_backEnd->Update();
    }
    // Callbacks run inside this loop, so they must not mount or unmount a device: that would
    // change the list being walked.
    for (const auto& device : m_devices)
        UpdateFiles(*device);
}

void ZRFileIO::UpdateFiles(const _Device& device)
{
    // A callback may open and close files, its own among them.
    const std::vector<ZR_FP*>& files = device.openFiles;
    // Walks by index, because a callback can make the list grow, move or shrink. A file opened by
    // a callback is appended and still gets its turn in this pass.
    for (size_t i = 0; i < files.size();) {
        ZR_FP* const file = files[i];
        if (file->poll && file->state == ZR_FP::State::Reading)
            m_backEnd->UpdateAsyncIO(*file);

        if (file->done && file->onCompletion)
            file->onCompletion(file->completionArgument);
        else if (file->busy && !file->done && file->onProgress)
            file->onProgress(file->progressArgument);

        // Moves on only if the file is still in its place. When A of A, B, C closes itself, B
        // slides to index 0 and is handled next. The pointer is only compared here, as the file
        // may no longer exist.
        if (i < files.size() && files[i] == file)
            ++i;
    }
}

int8_t ZRFileIO::MountDevice(const char* root, const char* id, const char* basePath, uint16_t flags)
{
    auto device = std::make_unique<_Device>();
    String::Copy(device->id, id);
    String::Copy(device->basePath, basePath ? basePath : "");
    device->flags = flags;
    device->holdsSaves = HALFileIO::IsMemcard(id);
    // The settings' data path wins over the root; otherwise only the drive part of the root is
    // kept, so "D:/x" leads to the rooted path "D:/".
    const std::string_view rootPath = g_AppSettings.dataPath.empty() ? DriveOf(root) : g_AppSettings.dataPath;
    if (!rootPath.empty()) {
        // The view need not end in a terminator, so its length is passed along as the precision.
        std::snprintf(device->rootedPath, sizeof device->rootedPath, "%.*s/", static_cast<int>(rootPath.size()),
                      rootPath.data());
    }
    return AddDevice(std::move(device), basePath);
}

int8_t ZRFileIO::MountDevice(int8_t number, int8_t subNumber, const char* id, const char* basePath, uint16_t flags)
{
    constexpr int8_t kCardSlots = 2;
    if (number >= kCardSlots)
        return 0;

    auto device = std::make_unique<_Device>();
    String::Copy(device->id, id);
    String::Copy(device->basePath, basePath ? basePath : "");
    String::Copy(device->rootedPath, "/");
    device->flags = flags;
    device->number = number;
    device->subNumber = subNumber;
    device->holdsSaves = true;
    device->available = device->IsSystemMemory();
    // The base path is stored in the device, but the first listing is asked for with null instead,
    // unlike the disc's.
    return AddDevice(std::move(device), nullptr);
}

int8_t ZRFileIO::AddDevice(std::unique_ptr<_Device> device, const char* listedPath)
{
    // The index is the number of devices mounted before this one. It is set, and the folder
    // listed, before the move below empties the local pointer.
    device->index = static_cast<int8_t>(m_devices.size());
    m_backEnd->GetDirectory(*device, listedPath);
    return m_devices.emplace_back(std::move(device))->index;
}

bool ZRFileIO::UnmountDevice(uint32_t index)
{
    // Compares the stored index instead of using it as a position, since positions shift: after
    // device 0 of three is gone, device 1 sits at position 0.
    const auto device = std::find_if(m_devices.begin(), m_devices.end(), [index](const auto& candidate) {
        return static_cast<uint32_t>(candidate->index) == index;
    });
    if (device == m_devices.end())
        return false;
    // The device's list holds plain pointers, so its open files are not closed here, and Close can
    // no longer find their device afterwards. Close them first.
    m_devices.erase(device);
    return true;
}

_Device* ZRFileIO::FindDevice(const char* id, int8_t* index) const
{
    const auto device = std::find_if(m_devices.begin(), m_devices.end(),
                                     [id](const auto& candidate) { return String::Strcmp(candidate->id, id) == 0; });
    const bool found = device != m_devices.end();
    if (index)
        *index = found ? static_cast<int8_t>(device - m_devices.begin()) : -1;
    return found ? device->get() : nullptr;
}

_Device* ZRFileIO::DeviceOf(const ZR_FP* file) const
{
    return file ? FindDevice(file->deviceId) : nullptr;
}

const char* ZRFileIO::GetRootPath(const char* id) const
{
    const _Device* device = FindDevice(id);
    return device ? device->rootedPath : nullptr;
}

const char* ZRFileIO::GetBasePath(const char* id) const
{
    const _Device* device = FindDevice(id);
    return device ? device->basePath : nullptr;
}

bool ZRFileIO::SetBasePath(const char* id, const char* path)
{
    _Device* device = FindDevice(id);
    // GetBasePath hands out this very buffer; passing it back must not copy the text onto itself.
    if (device && path != device->basePath)
        String::Copy(device->basePath, path ? path : "");
    return device != nullptr;
}

void ZRFileIO::CreatePath(std::span<char> out, const char* root, const char* base, const char* name)
{
    root = root ? root : "";
    base = base ? base : "";
    name = name ? name : "";
    // The "/" appears only between a base and a name that are both there: "D:/", "data" and
    // "a.tex" give "D:/DATA/A.TEX", while an empty name gives "D:/DATA". None of the parts may lie
    // in the output buffer.
    std::snprintf(out.data(), out.size(), "%s%s%s%s", root, base, *base && *name ? "/" : "", name);
    // Upper case starts behind the root, which keeps its spelling. The limit keeps the start
    // inside the buffer when the root alone was too long for it; the buffer must hold at least one
    // character.
    String::ToUpper(&out[std::min<size_t>(String::Strlen(root), out.size() - 1)]);
}

bool ZRFileIO::GetDirectory(const char* id, const char* path)
{
    _Device* device = FindDevice(id);
    if (device)
        m_backEnd->GetDirectory(*device, path);
    return device != nullptr;
}

void ZRFileIO::Refresh(const char* id)
{
    GetDirectory(id, GetRootPath(id));
}

int32_t ZRFileIO::GetNumFiles(const char* id) const
{
    const _Device* device = FindDevice(id);
    return device ? device->cachedCount : -1;
}

const _DirEntry* ZRFileIO::GetDirectoryEntry(const char* id, uint32_t index) const
{
    const _Device* device = FindDevice(id);
    // Points into the device's cache, so the next listing overwrites what the caller holds.
    return device && index < device->cachedCount ? &device->cache[index] : nullptr;
}

const _DirEntry* ZRFileIO::Exists(const char* id, const char* name)
{
    _Device* device = FindDevice(id);
    if (!device)
        return nullptr;

    for (const _DirEntry& entry : std::span(device->cache, device->cachedCount)) {
        if (String::EqualsIgnoringCase(entry.name, name))
            return &entry;
    }

    char path[kMaxPath];
    if (const PAKMember* member = ExistInPAK(nullptr, ExistsKey(path, device->basePath, name))) {
        _DirEntry& entry = device->cache[0];
        String::Copy(entry.name, member->name);
        entry.size = member->size;
        return &entry;
    }

    // MountPAKFile asks here for archives that may well be absent, so a missing ".pak" must not
    // bring up the error screen.
    if (device->IsDisc() && !IsArchiveName(name))
        m_backEnd->ReportMissing(*device, name);
    return nullptr;
}

bool ZRFileIO::IsOnDisc(const char* folder, const char* name) const
{
    const _Device* device = FindDevice(kDiscDevice);
    char key[kMaxPath];
    // Takes the folder as an argument and leaves the device's base path and listing as they were.
    return device &&
           (ExistInPAK(nullptr, OpeningKey(key, folder, name)) || m_backEnd->HasDiscFile(*device, folder, name));
}

ZR_FP* ZRFileIO::Open(const char* id, const char* name, uint32_t flags)
{
    _Device* device = FindDevice(id);
    if (!device)
        return nullptr;

    ZR_FP* file = nullptr;
    // Null here can also mean that the archive's handles are all busy; the back end is then tried
    // as for a file that is in no archive.
    if (device->flags & kDeviceUsesArchives)
        file = OpenFileFromPAK(*device, nullptr, device->basePath, name);
    // Ownership leaves the unique_ptr here and is taken up again in Close, which every file opened
    // this way needs.
    if (!file)
        file = m_backEnd->Open(*device, name, flags).release();
    if (!file) {
        m_backEnd->ReportMissing(*device, name);
        return nullptr;
    }

    file->poll = (flags & kOpenAsync) && (flags & kOpenPoll);
    // A handle of an archive may still carry the callbacks and the finished state of the member it
    // served before.
    file->onCompletion = nullptr;
    file->onProgress = nullptr;
    file->done = false;
    // A member's handle belongs to its archive and stays listed when the member is closed, so
    // adding it at each open would list it twice.
    if (!file->inArchive)
        device->openFiles.push_back(file);
    return file;
}

int32_t ZRFileIO::Read(ZR_FP* file, void* buffer, int32_t length)
{
    _Device* device = DeviceOf(file);
    if (!device || length < 0)
        return -1;
    // A transfer in flight still writes into the file's own buffer, which taking another would free or lose.
    if (file->busy)
        return 0;

    if (buffer)
        file->ownedBuffer = nullptr;  // an earlier one is now the caller's
    else if (!AllocateReadBuffer(*device, *file, length))
        return -1;
    return m_backEnd->Read(*device, *file, buffer ? buffer : file->ownedBuffer, length);
}

int32_t ZRFileIO::Write(ZR_FP* file, const void* data, int32_t length)
{
    _Device* device = DeviceOf(file);
    return device && length >= 0 ? m_backEnd->Write(*device, *file, data, length) : -1;
}

bool ZRFileIO::Seek(ZR_FP* file, uint64_t offset, SeekFrom whence)
{
    _Device* device = DeviceOf(file);
    return device && m_backEnd->Seek(*device, *file, static_cast<uint32_t>(offset), whence);
}

bool ZRFileIO::Close(ZR_FP* file)
{
    _Device* device = DeviceOf(file);
    if (!device)
        return false;

    // The read has to be stopped before its buffer is freed, or it would go on writing into memory
    // that is no longer the file's.
    m_backEnd->Cancel(*file);
    // Cleared as well as freed, because an archive's handle lives on and would otherwise free the
    // same buffer at its next close.
    g_App->mainHeap->Free(std::exchange(file->ownedBuffer, nullptr));
    if (file->inArchive)
        return true;

    // Taken off the list before the back end receives the file and its ownership, so that Update
    // does not meet a dead pointer.
    std::erase(device->openFiles, file);
    return m_backEnd->Close(*device, std::unique_ptr<ZR_FP>(file));
}

void ZRFileIO::WaitForAsyncIOCompletion(ZR_FP* file)
{
    if (!file)
        return;
    // The updates run at least once, even for a read that is already over.
    do {
        if (keepLoadScreenAlive)
            g_App->loadScreen->Update();
        if (keepInputAlive) {
            g_App->inputManager->Update();
            g_App->font->Render(false);
        }
        g_App->system->Update();
    } while (!m_backEnd->WaitForIOCompletion(*file));
}

void ZRFileIO::SetCompletionCallback(ZR_FP* file, ZR_FP::Callback callback, void* argument)
{
    // The file must not be null. Open clears the callback, so it has to be set again after each
    // open.
    file->onCompletion = callback;
    file->completionArgument = argument;
}

bool ZRFileIO::Delete(const char* id, const char* name, bool wholeName)
{
    _Device* device = FindDevice(id);
    return device && m_backEnd->Delete(*device, name, wholeName);
}

uint64_t ZRFileIO::FreeSpace(const char* id)
{
    _Device* device = FindDevice(id);
    // 0 stands for a missing device as well as for a full one.
    return device ? m_backEnd->FreeSpace(*device) : 0;
}

uint64_t ZRFileIO::GetFileSizeFromFile(const char* id, const char* name)
{
    _Device* device = FindDevice(id);
    return device ? m_backEnd->GetFileSizeFromFile(*device, name) : 0;
}

bool ZRFileIO::MountPAKFile(const char* id, const char* mountName, const char* folder, const char* pakName)
{
    char path[kMaxPath];
    char name[kMaxPath];
    std::snprintf(path, sizeof path, "%s%s%s", kDataFolder, folder ? "/" : "", folder ? folder : "");
    std::snprintf(name, sizeof name, "%s.pak", pakName);
    // The listing must come first, since Exists looks in the latest one. It may also answer with a
    // member of an archive mounted earlier, which is why the reader is checked below.
    if (!GetDirectory(id, path) || !Exists(id, name))
        return false;

    auto archive = std::make_unique<PAKArchive>(mountName);
    FileReader first(id, path, name);
    // An archive inside another would take that one's handles, and its unmount would close them under it.
    if (first.IsMember() || !archive->ReadDirectory(first))
        return false;
    // Without a second handle the members take turns with the first.
    FileReader second(id, path, name);
    archive->handles = {first.Release(), second.Release()};
    // From here on Close treats these as handles of an archive and leaves them open. The second
    // may be null.
    for (ZR_FP* handle : archive->handles) {
        if (handle)
            handle->inArchive = true;
    }
    m_archives.push_back(std::move(archive));
    return true;
}

bool ZRFileIO::UnmountPAKFile(const char* mountName)
{
    const PAKArchive* archive = FindArchive(mountName);
    if (!archive)
        return false;

    for (ZR_FP* handle : archive->handles) {
        // Lowering the mark makes Close go all the way and give the file up. For a null handle
        // Close just answers false.
        if (handle)
            handle->inArchive = false;
        Close(handle);
    }
    // The name is not used past this point, because Shutdown passes the one stored in the archive
    // that is destroyed here.
    std::erase_if(m_archives, [archive](const auto& mounted) { return mounted.get() == archive; });
    return true;
}

ZR_FP* ZRFileIO::OpenFileFromPAK(const _Device& device, const char* mountName, const char* basePath, const char* name)
{
    char path[kMaxPath];
    const char* const key = OpeningKey(path, basePath, name);
    const PAKArchive* archive = FindArchiveHolding(mountName, key);
    if (!archive)
        return nullptr;

    // Free means that no transfer is in flight. A member that is open but idle does not reserve
    // its handle, so a pointer from an earlier open can come to stand for the new member.
    const auto handle = std::find_if(archive->handles.begin(), archive->handles.end(),
                                     [](const ZR_FP* candidate) { return candidate && !candidate->busy; });
    if (handle == archive->handles.end())
        return nullptr;

    const PAKMember& member = *archive->Find(key);
    ZR_FP& file = **handle;
    String::Copy(file.deviceId, device.id);
    String::Copy(file.name, name);
    file.size = member.size;
    // Positions count from the start of the archive: a member at offset 4096 starts with its
    // position at 4096, not 0.
    file.memberStart = member.offset;
    file.position = member.offset;
    file.status = FileStatus::Ok;
    file.state = ZR_FP::State::Idle;
    file.completionArgument = nullptr;
    file.progressArgument = nullptr;
    return &file;
}

const PAKMember* ZRFileIO::ExistInPAK(const char* mountName, const char* key) const
{
    const PAKArchive* archive = FindArchiveHolding(mountName, key);
    return archive ? archive->Find(key) : nullptr;
}

PAKArchive* ZRFileIO::FindArchive(const char* mountName) const
{
    for (const auto& archive : m_archives) {
        if (String::Strcmp(archive->GetMountName(), mountName) == 0)
            return archive.get();
    }
    return nullptr;
}

PAKArchive* ZRFileIO::FindArchiveHolding(const char* mountName, const char* key) const
{
    // Without a mount name the archives are tried in the order they were mounted, so the earliest
    // one that holds the key wins. With a name, each pass looks at that same archive.
    for (const auto& mounted : m_archives) {
        // Archives are found by name, so the first of a name hides the others.
        PAKArchive* archive = FindArchive(mountName ? mountName : mounted->GetMountName());
        if (archive && archive->Find(key))
            return archive;
    }
    return nullptr;
}
