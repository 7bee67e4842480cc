/*
 * Copies, compares, searches and splits byte strings. The ordered comparisons work on bytes
 * widened without sign, and the case-blind ones share a fold that changes only A to Z, so letters
 * above 0x7F must match exactly.
 */
#include "platform/util/String.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kCaseDistance = 'a' - 'A';

int32_t Byte(char c)
{
    return static_cast<unsigned char>(c);
}

int32_t Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? c + kCaseDistance : Byte(c);
}

}  // namespace

bool String::Copy(std::span<char> target, std::string_view source)
{
    if (target.empty())
        return false;
    // One byte is kept for the terminator: "abcdef" into 4 bytes leaves "abc" and gives false.
    const size_t length = std::min(source.size(), target.size() - 1);
    std::string_view::traits_type::move(target.data(), source.data(), length);
    target[length] = '\0';
    return length == source.size();
}

void String::AsciiToUnicode(const char* source, uint16_t* target)
{
    // Testing after the store carries the terminator across too.
    do {
        *target++ = static_cast<uint16_t>(static_cast<int8_t>(*source));
    } while (*source++ != '\0');
}

char* String::ToUpper(char* text)
{
    for (char* c = text; c && *c != '\0'; ++c) {
        if (*c >= 'a' && *c <= 'z')
            *c -= kCaseDistance;
    }
    return text;
}

int32_t String::Strlen(const char* text)
{
    return static_cast<int32_t>(std::strlen(text));
}

char* String::Strcpy(char* target, const char* source)
{
    return std::strcpy(target, source);
}

char* String::Strcat(char* target, const char* source)
{
    return std::strcat(target, source);
}

char* String::Strncpy(char* target, const char* source, int32_t count)
{
    // A negative count would otherwise turn into an enormous size.
    return std::strncpy(target, source, std::max(count, 0));
}

// The text pointer itself advances during a match, so "bc" in "abcd" gives "d". An empty pattern
// gives the end of a non-empty text, but null for an empty one.
const char* String::Strstr(const char* text, const char* pattern)
{
    while (*text != '\0') {
        while (*text != '\0' && *text != *pattern)
            ++text;
        const char* unmatched = pattern;
        for (; *unmatched != '\0' && *unmatched == *text; ++unmatched)
            ++text;
        if (*unmatched == '\0')
            return text;
    }
    return nullptr;
}

int32_t String::Strcmp(const char* a, const char* b)
{
    return Strncmp(a, b, INT32_MAX);
}

int32_t String::Strncmp(const char* a, const char* b, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        // If b ends first, its zero differs from a's byte, so neither string is read past its
        // terminator.
        if (a[i] == '\0' || a[i] != b[i])
            return Byte(a[i]) - Byte(b[i]);
    }
    return 0;
}

int32_t String::Stricmp(const char* a, const char* b)
{
    // Checking only b's end is enough, because a zero in a alone already differs.
    for (; *b != '\0' && Folded(*a) == Folded(*b); ++b)
        ++a;
    return Folded(*a) - Folded(*b);
}

bool String::EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, Folded, Folded);
}

std::string_view String::TakeUpTo(std::string_view& text, char separator)
{
    const std::string_view taken = text.substr(0, text.find(separator));
    // "a,b" yields "a" and leaves "b". Without a separator the minimum stops the removal at the
    // end of the text.
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

bool String::HasExtension(const char* name)
{
    return std::strchr(name, '.') != nullptr;
}

bool String::GetExtension(const char* name, char* extension)
{
    const char* dot = name && extension ? std::strrchr(name, '.') : nullptr;
    // The caller's buffer must hold the extension and its terminator, as no size is checked.
    if (dot)
        Strcpy(extension, dot + 1);
    return dot != nullptr;
}
