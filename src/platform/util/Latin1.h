#pragma once

// The game's texts are ISO 8859-1, one byte a letter, while its sources are UTF-8.

#include <cstddef>
#include <string_view>

/// Writes the ISO 8859-1 form of a UTF-8 text, which is never the longer of the two, without a terminator.
/// Gives the end of what it wrote, or null if the text has a character that ISO 8859-1 lacks.
constexpr char* Utf8ToLatin1(std::string_view text, char* out)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
            *out++ = text[i];
        else if ((lead == 0xC2 || lead == 0xC3) && ++i < text.size())
            *out++ = static_cast<char>(lead << 6 | (text[i] & 0x3F));
        else
            return nullptr;
    }
    return out;
}

template <size_t Size>
struct Latin1Literal {
    // A foreign character makes this a write through null, which stops the compiler.
    consteval Latin1Literal(const char (&text)[Size]) { *Utf8ToLatin1({text, Size - 1}, bytes) = '\0'; }

    char bytes[Size] = {};
};

/// "Zurück"_latin1 is that text in ISO 8859-1, converted by the compiler.
template <Latin1Literal Literal>
constexpr const char* operator""_latin1()
{
    return Literal.bytes;
}
