#pragma once

#include <cstddef>
#include <string_view>

/// A name in a field of fixed size, which the audio interrupt may change without allocating. A longer name is cut,
/// and then no longer equals what it was made from.
template <size_t MaxLength>
class FixedName {
public:
    FixedName() = default;
    FixedName(std::string_view text) { text.copy(m_text, MaxLength); }

    const char* Text() const { return m_text; }
    void Clear() { m_text[0] = '\0'; }

    /// Nothing equals null.
    bool operator==(const char* text) const { return text && std::string_view(m_text) == text; }

private:
    char m_text[MaxLength + 1] = {};
};

/// The name of a sound bank, or of an effect, stream or category while it plays.
using AudioName = FixedName<15>;

/// A stream bank's name fills a wider field.
using StreamBankName = FixedName<31>;
