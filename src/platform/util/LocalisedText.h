#pragma once

#include <cstddef>

/// One of the platform's built-in texts, by language: English, French, German, Spanish, Italian and Dutch.
struct LocalisedText {
    static constexpr size_t kLanguages = 6;

    /// English stands in for a language that has no column.
    template <typename Language>
    constexpr const char* In(Language language) const
    {
        const auto index = static_cast<size_t>(language);
        return texts[index < kLanguages ? index : 0];
    }

    const char* texts[kLanguages];
};
