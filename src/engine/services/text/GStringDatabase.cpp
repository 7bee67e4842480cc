/*
 * Loads sets of texts from string files and finds them by set and key. loadBlock reads a whole
 * file, picks a free block and lets it parse the bytes: the directory leads to the set's record,
 * whose links lead to the texts. The entries are views into the file's bytes, so the block copies
 * the name, keys and texts into one array of its own before those bytes go. getText then picks the
 * block by its name.
 */
#include "engine/services/text/GStringDatabase.h"

#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/storage/Device.h"
#include "platform/storage/FileReader.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kStringFolder = "DATA_WII/STRINGS";
// The value of Language is the index here, so the order must match that enum.
constexpr const char* kLanguageFiles[] = {"English", "French", "German",   "Spanish",
                                          "Italian", "Dutch",  "Japanese", "Chinese"};

/// A name and where the thing that it names lies: a set in the file's directory, or a text in a set.
struct Link {
    // Four bytes of field size, one for a name that is just its zero byte, and four of offset.
    static constexpr size_t kSmallest = 9;

    std::string_view name;
    uint32_t offset;
};

struct Entry {
    std::string_view key;
    std::string_view text;
};

Link ReadLink(ByteReader& in)
{
    const uint32_t fieldSize = in.U32();
    const std::string_view name = in.FixedString(fieldSize);
    in.Require(name.size() < fieldSize, "a name has no end");
    return {name, in.U32()};
}

/// Moves the reader to the set's record.
bool FindSet(ByteReader& in, std::string_view set)
{
    in.Skip(4);
    const size_t directorySize = in.U32();
    // The size counts from here: with the reader at 8, a directory of 40 bytes ends at 48.
    const size_t directoryEnd = in.Position() + directorySize;
    while (in.Ok() && in.Position() < directoryEnd) {
        if (const Link link = ReadLink(in); link.name == set) {
            in.Seek(link.offset);
            return in.Ok();
        }
    }
    return false;
}

std::vector<Entry> ReadEntries(ByteReader& in)
{
    in.Skip(4);
    std::vector<Entry> entries(in.Count(Link::kSmallest));
    for (Entry& entry : entries) {
        const Link link = ReadLink(in);
        // The texts lie elsewhere in the file, so the place of the next link is kept while the
        // reader visits one.
        const size_t next = in.Position();
        // A last text may end with the file, without its zero byte.
        in.Seek(link.offset);
        entry = {link.name, in.FixedString(in.Remaining())};
        in.Seek(next);
    }
    return entries;
}

}  // namespace

bool GTextBlock::loadFromBinaryBuf(ByteReader& file, std::string_view set)
{
    if (!FindSet(file, set))
        return false;
    const std::vector<Entry> entries = ReadEntries(file);
    if (!file.Ok())
        return false;

    // Each string takes its zero byte too: a set "Menu" with the one key "OK" and its text "Yes"
    // needs 5 + 3 + 4 = 12 bytes.
    size_t size = set.size() + 1;
    for (const Entry& entry : entries)
        size += entry.key.size() + 1 + entry.text.size() + 1;
    m_strings = HeapArray<char>(g_App->GetMainHeap(), size);
    if (!m_strings)
        return file.Fail("there is no memory for its texts");

    auto store = [next = m_strings.data()](std::string_view text) mutable {
        const char* copy = next;
        next += text.copy(next, text.size());
        *next++ = '\0';
        return copy;
    };
    // The name must come first, because IsNamed reads it from the start of the array.
    store(set);
    m_texts.Create(kMaxKeys);
    for (const Entry& entry : entries) {
        const char* key = store(entry.key);
        m_texts.storeData(key, store(entry.text));
    }
    return true;
}

void GTextBlock::destroy()
{
    m_texts.Destroy();
    m_strings = {};
}

bool GStringDatabase::loadBlock(std::string_view file, std::string_view set)
{
    if (std::ranges::any_of(m_blocks, [set](const GTextBlock& block) { return block.IsNamed(set); }))
        return true;

    const std::string fileName = std::string(file) + ".str";
    const FileData data = FileReader(kDiscDevice, kStringFolder, fileName.c_str()).ReadAll();
    GTextBlock* block = std::ranges::find(m_blocks, false, &GTextBlock::IsLoaded);
    if (!data || block == std::end(m_blocks))
        return false;

    ByteReader in(data.Bytes());
    const bool loaded = block->loadFromBinaryBuf(in, set);
    // A file that merely lacks the set leaves the reader sound, so that case returns false without
    // a report.
    if (!in.Ok())
        ReportBadFile(fileName, in.Error());
    return loaded;
}

bool GStringDatabase::loadLocalisedBlock(std::string_view set)
{
    // Must run first: GetLanguageFileName reads the language that this call remembers.
    GetLanguageType();
    return loadBlock(GetLanguageFileName(), set);
}

void GStringDatabase::destroyBlock(std::string_view set)
{
    for (GTextBlock& block : m_blocks) {
        if (block.IsNamed(set))
            block.destroy();
    }
}

void GStringDatabase::destroy()
{
    for (GTextBlock& block : m_blocks)
        block.destroy();
}

const char* GStringDatabase::getText(std::string_view set, std::string_view key) const
{
    for (const GTextBlock& block : m_blocks) {
        if (block.IsNamed(set))
            return block.getText(key);
    }
    return nullptr;
}

Language GStringDatabase::GetLanguageType()
{
    m_language = g_App->system->GetLanguage();
    return *m_language;
}

const char* GStringDatabase::GetLanguageFileName() const
{
    // With no language remembered the index becomes 8, one past the last name, so a single range
    // check covers both that and a language without a file.
    const size_t index = m_language ? static_cast<size_t>(*m_language) : std::size(kLanguageFiles);
    return index < std::size(kLanguageFiles) ? kLanguageFiles[index] : "";
}
