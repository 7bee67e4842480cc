#pragma once

// The names of objects, attributes, behaviours, scripts, sequences and actions, which all ignore case.

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The bytes that hold the name of an object, a script, a sequence or a scene root, with the terminator.
inline constexpr size_t kEngineNameSize = 64;

/// The significant characters in the name of an attribute or a behaviour.
inline constexpr size_t kMemberNameLength = 8;

constexpr char FoldNameCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char LowerNameCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// Jenkins' one-at-a-time hash of the name with each character folded first, in signed arithmetic: bytes above 127
/// count as negative and right shifts keep the sign.
template <char (*Fold)(char)>
constexpr uint32_t FoldedNameHash(std::string_view name)
{
    const auto shiftRight = [](uint32_t h, int bits) { return static_cast<uint32_t>(static_cast<int32_t>(h) >> bits); };

    uint32_t h = 0;
    for (const char c : name) {
        h += static_cast<uint32_t>(static_cast<signed char>(Fold(c)));
        h += h << 10;
        h ^= shiftRight(h, 6);
    }
    h += h << 3;
    h ^= shiftRight(h, 11);
    return h + (h << 15);
}

/// The hash of the upper-cased name, which every name table uses but the action registry's and the scripts'.
constexpr uint32_t EngineNameHash(std::string_view name)
{
    return FoldedNameHash<FoldNameCase>(name);
}

/// The hash of the lower-cased name, for the action registry and the script managers.
constexpr uint32_t RegistryNameHash(std::string_view name)
{
    return FoldedNameHash<LowerNameCase>(name);
}

/// Whether the terminated name `stored` is `name`, case aside.
constexpr bool EngineNamesMatch(const char* stored, std::string_view name)
{
    for (const char c : name) {
        if (*stored == '\0' || FoldNameCase(*stored++) != FoldNameCase(c))
            return false;
    }
    return *stored == '\0';
}

/// Stores as much of `name` as fits, terminated.
template <size_t N>
constexpr void SetEngineName(char (&stored)[N], std::string_view name)
{
    stored[name.copy(stored, N - 1)] = '\0';
}

/// The alternatives to a name that is taken: Crowd_z1 gives Crowd1_z1, Crowd2_z1 and so on.
///
/// The number goes in front of a suffix made of the trailing digits and the two characters before them, whatever
/// those are. It counts on from a number that is already there. A stem too long to leave room for it is cut.
class NumberedNames {
public:
    explicit NumberedNames(std::string_view name);

    void WriteNext(char (&name)[kEngineNameSize]);

private:
    char m_stem[kEngineNameSize];
    char m_suffix[kEngineNameSize];
    uint32_t m_number;
};

/// Rewrites `name` until `isTaken(name)` is false.
template <class IsTaken>
void MakeEngineNameUnique(char (&name)[kEngineNameSize], IsTaken isTaken)
{
    if (!isTaken(name))
        return;
    NumberedNames alternatives(name);
    do
        alternatives.WriteNext(name);
    while (isTaken(name));
}
