#pragma once

#include <array>
#include <string>

namespace disc::game {

/// English, French, German, Spanish, Italian and Dutch.
constexpr size_t kLanguageCount = 6;

/// A row of the table of texts, in UTF-8.
using Words = std::array<const char*, kLanguageCount>;

/// A text in every language. A line break starts a new line.
struct Phrase {
    Phrase(const Words& words) { std::copy(words.begin(), words.end(), in.begin()); }

    /// For what reads the same everywhere.
    Phrase(const std::string& text) { in.fill(text); }
    Phrase(const char* text) { in.fill(text); }

    std::array<std::string, kLanguageCount> in;
};

inline Phrase operator+(Phrase left, const Phrase& right)
{
    for (size_t language = 0; language < kLanguageCount; ++language)
        left.in[language] += right.in[language];
    return left;
}

}  // namespace disc::game
