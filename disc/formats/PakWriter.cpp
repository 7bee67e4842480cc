/*
 * Lays out an archive as a header, a table of 16-byte entries, the names and then the contents.
 * Names and contents grow in writers of their own beside the table, and are joined to it at the
 * end.
 */
#include "disc/formats/PakWriter.h"

#include <algorithm>
#include <cctype>

namespace disc {

Bytes WritePak(const std::vector<PakMember>& members)
{
    constexpr size_t kHeaderSize = 0x38;
    constexpr size_t kMemberAlignment = 32;

    ByteWriter out, names, data;
    out.U32(0).U32(members.size()).PadTo(kHeaderSize);
    for (const PakMember& member : members) {
        // Both offsets are taken before this member is appended, and count from the start of the
        // names and of the contents, not of the file. The size leaves out the padding.
        out.U32(names.Size()).U32(data.Size()).U32(member.contents.size()).U32(0);

        std::string path = member.path;
        std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::toupper(c); });
        names.String(path);
        data.Raw(member.contents).Align(kMemberAlignment);
    }
    // The contents are aligned within their own block, so the block itself must start on a
    // multiple of 32 for that to hold in the file.
    out.Raw(names.Data()).Align(kMemberAlignment);
    out.PatchU32(0, out.Size());
    return out.Raw(data.Data()).Data();
}

}  // namespace disc
