/*
 * Makes a series of names from one by counting up a number inside it. The constructor splits the
 * name into stem, number and suffix, and each WriteNext raises the number and joins the three
 * again: "box7_a" gives "box8_a", then "box9_a".
 */
#include "engine/core/EngineName.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace {

/// The index of the last character that is no digit. The first character never counts as one.
size_t LastNonDigit(std::string_view text)
{
    const size_t index = text.find_last_not_of("0123456789");
    return index == std::string_view::npos ? 0 : index;
}

}  // namespace

NumberedNames::NumberedNames(std::string_view name)
{
    const size_t last = LastNonDigit(name);
    const size_t suffixStart = last >= 2 ? last - 1 : name.size();
    SetEngineName(m_suffix, name.substr(suffixStart));

    std::string_view stem = name.substr(0, suffixStart);
    m_number = 1;
    if (const size_t stemEnd = LastNonDigit(stem); stemEnd > 0) {
        // Stays 0 when no digits follow the stem, because from_chars then leaves it alone:
        // "crate_a" starts with "crate1_a".
        m_number = 0;
        std::from_chars(stem.data() + stemEnd + 1, stem.data() + stem.size(), m_number);
        stem = stem.substr(0, stemEnd + 1);
    }
    SetEngineName(m_stem, stem);
}

void NumberedNames::WriteNext(char (&name)[kEngineNameSize])
{
    char numbered[2 * kEngineNameSize];
    // snprintf returns the full length even if it had to cut, hence the std::min below. When the
    // whole is too long, the stem is shortened and the number kept, so that successive names still
    // differ.
    const auto length = static_cast<size_t>(std::snprintf(numbered, sizeof numbered, "%u%s", ++m_number, m_suffix));
    const std::string_view ending(numbered, std::min(length, kEngineNameSize - 1));

    const size_t stemLength = std::string_view(m_stem).copy(name, kEngineNameSize - 1 - ending.size());
    name[stemLength + ending.copy(name + stemLength, ending.size())] = '\0';
}
