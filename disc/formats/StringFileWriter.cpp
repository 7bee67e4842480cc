/*
 * Writes a directory of named sets, then each set as a directory of keys followed by its texts.
 * Every link is written with an empty offset and patched once its target's position is known. All
 * offsets count from the start of the file, since everything goes through one writer.
 */
#include "disc/formats/StringFileWriter.h"

namespace disc {
namespace {

/// A name, and room for the offset of what it names. Returns where that goes.
size_t WriteLink(ByteWriter& out, const std::string& name)
{
    // The length includes the terminator. In an empty writer "ok" takes 4 + 3 + 4 bytes, and 7 is
    // returned.
    out.U32(name.size() + 1).String(name).U32(0);
    return out.Size() - 4;
}

void WriteSet(ByteWriter& out, const StringSet& set)
{
    out.U32(0).U32(set.entries.size());
    std::vector<size_t> links;
    for (const StringSet::Entry& entry : set.entries)
        links.push_back(WriteLink(out, entry.key));
    // The texts start only after the last link of the set, so the offsets need this second pass.
    for (size_t index = 0; index < links.size(); ++index) {
        out.PatchU32(links[index], out.Size());
        out.String(set.entries[index].text);
    }
}

}  // namespace

Bytes WriteStringFile(const std::vector<StringSet>& sets)
{
    constexpr size_t kDirectorySizeField = 4;
    constexpr size_t kDirectoryStart = 8;

    ByteWriter out;
    out.PadTo(kDirectoryStart);
    std::vector<size_t> links;
    for (const StringSet& set : sets)
        links.push_back(WriteLink(out, set.name));
    // Must be taken before the first set is written. The eight bytes ahead of the directory are
    // not counted.
    out.PatchU32(kDirectorySizeField, out.Size() - kDirectoryStart);

    for (size_t index = 0; index < sets.size(); ++index) {
        out.PatchU32(links[index], out.Size());
        WriteSet(out, sets[index]);
    }
    return out.Data();
}

}  // namespace disc
