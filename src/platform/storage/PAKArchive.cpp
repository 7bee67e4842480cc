/*
 * Reads the directory at the head of an archive file and answers lookups by name with a member's
 * offset and size. ReadDirectory loads the bytes and has to succeed before Find is of use;
 * ReadMembers turns them into m_members, with m_names leading from a name to an index there. The
 * names are views into m_directory, so that buffer must stay in place for as long as the members
 * do.
 */
#include "platform/storage/PAKArchive.h"

#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"
#include "platform/util/String.h"

#include <algorithm>

namespace {

constexpr uint32_t kFirstRead = 1024;  // enough for most directories
constexpr uint32_t kHeaderSize = 0x38;
constexpr uint32_t kEntrySize = 16;

}  // namespace

PAKArchive::PAKArchive(const char* mountName)
{
    String::Copy(m_mountName, mountName);
}

bool PAKArchive::ReadDirectory(FileReader& file)
{
    // A read past the end of the file fails, so an archive shorter than the first read is read whole.
    m_directory = file.ReadBlock(0, std::min(file.Size(), kFirstRead));
    const uint32_t directorySize = ByteReader(m_directory.Bytes()).U32();
    if (directorySize > m_directory.Size())
        m_directory = file.ReadBlock(0, directorySize);
    if (!m_directory)
        return false;

    ByteReader in(m_directory.Bytes().first(directorySize));
    if (!ReadMembers(in, file.Size()))
        ReportBadFile(file.Name(), in.Error());
    return in.Ok();
}

bool PAKArchive::ReadMembers(ByteReader& in, uint32_t fileSize)
{
    // The first word is both the directory's length and the place from which members' offsets
    // count: with 2048 there, a stored offset of 64 means byte 2112 of the file. In 64 bits
    // neither that sum nor offset + size can wrap.
    const uint64_t dataStart = in.U32();
    const int32_t count = in.Count(kEntrySize);
    in.Seek(kHeaderSize);
    ByteReader entries(in.Bytes(size_t{kEntrySize} * count));
    const size_t nameArea = in.Position();

    m_members.reserve(count);
    m_names.Create(2 * count);
    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        in.Seek(nameArea + entries.U32());
        const std::string_view name = in.String();
        const uint64_t offset = dataStart + entries.U32();
        const uint32_t size = entries.U32();
        entries.Skip(4);
        // The entry's 16 bytes are used up by now, so skipping an unnamed member leaves the reader
        // at the next entry.
        if (name.empty())
            continue;

        in.Require(offset + size <= fileSize, "a member reaches past the end of the archive");
        in.Require(offset % 4 == 0, "a member does not start at a multiple of 4");
        m_names.Insert(name, static_cast<int32_t>(m_members.size()));
        m_members.push_back({name, static_cast<uint32_t>(offset), size});
    }
    return in.Ok();
}

const PAKMember* PAKArchive::Find(std::string_view key) const
{
    const int32_t index = m_names.Lookup(key);
    return index == NameTable::kNotFound ? nullptr : &m_members[index];
}
