#pragma once

#include "engine/core/containers/CHashTable_Dynamic.h"
#include "platform/core/HeapArray.h"
#include "platform/core/Language.h"

#include <optional>
#include <string_view>

class ByteReader;

/// One set of a string file: texts, found by their keys without regard to case.
class GTextBlock {
public:
    /// Keys after this many are loaded but never found.
    static constexpr int32_t kMaxKeys = 1024;

    /// Copies the set of exactly that name out of a string file. False, with the block still empty, when the file has
    /// no such set or is damaged; the latter fails the reader.
    bool loadFromBinaryBuf(ByteReader& file, std::string_view set);
    void destroy();

    bool IsLoaded() const { return static_cast<bool>(m_strings); }
    bool IsNamed(std::string_view set) const { return IsLoaded() && EngineNamesMatch(m_strings.data(), set); }

    /// Of two equal keys the earlier one counts.
    const char* getText(std::string_view key) const { return m_texts.getData(key); }

private:
    HeapArray<char> m_strings;  ///< The set's name, and then each key and its text.
    CHashTable_Dynamic<const char*> m_texts;
};

/// The game's localised texts. Each language has a file of named sets, which are loaded and unloaded whole.
class GStringDatabase {
public:
    static constexpr int32_t kMaxBlocks = 8;

    /// Loads a set from "STRINGS/`file`.str", unless one of that name, case aside, is loaded from any file.
    /// False when the file is missing or damaged, when it lacks the set, and when kMaxBlocks are loaded.
    bool loadBlock(std::string_view file, std::string_view set);

    /// loadBlock from the file of the console's language.
    bool loadLocalisedBlock(std::string_view set);

    void destroyBlock(std::string_view set);
    void destroy();

    /// Null when the set is not loaded or lacks the key. The text lasts until its set is unloaded.
    const char* getText(std::string_view set, std::string_view key) const;

    /// Asks the console for its language, and remembers it.
    Language GetLanguageType();

    /// The file of the remembered language; empty before the first GetLanguageType.
    const char* GetLanguageFileName() const;

private:
    GTextBlock m_blocks[kMaxBlocks];
    std::optional<Language> m_language;
};

inline GStringDatabase gStringDB;
