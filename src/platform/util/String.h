#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// Operations on zero-terminated byte strings. Case folding knows only the ASCII letters.
class String {
public:
    /// Copies as much of `source` as fits and always terminates it. False if the text had to be cut.
    /// This is the copy to use for anything that comes from a file, a script or the command line.
    static bool Copy(std::span<char> target, std::string_view source);

    /// Widens each byte with its sign, so 0xC0 becomes 0xFFC0, and ends `target` with a zero unit.
    static void AsciiToUnicode(const char* source, uint16_t* target);

    /// In place. Accepts null.
    static char* ToUpper(char* text);

    static int32_t Strlen(const char* text);
    static char* Strcpy(char* target, const char* source);
    static char* Strcat(char* target, const char* source);

    /// Writes exactly `count` bytes, padding with zeros. A source of `count` bytes or more is left unterminated.
    static char* Strncpy(char* target, const char* source, int32_t count);

    /// The position just past the first match, or null. The scan never goes back, so it misses a match that overlaps
    /// a failed partial one: "aab" is not found in "aaab".
    static const char* Strstr(const char* text, const char* pattern);

    /// The comparisons give the difference of the first bytes that differ, taken as unsigned.
    static int32_t Strcmp(const char* a, const char* b);
    static int32_t Strncmp(const char* a, const char* b, int32_t count);
    static int32_t Stricmp(const char* a, const char* b);

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);

    /// Takes what comes before the first separator, or else everything, off `text`. The separator is dropped.
    static std::string_view TakeUpTo(std::string_view& text, char separator);

    /// Whether there is a dot anywhere in the name, its folders included.
    static bool HasExtension(const char* name);

    /// Copies what follows the last dot. False, with `extension` untouched, if there is none or either is null.
    static bool GetExtension(const char* name, char* extension);
};
