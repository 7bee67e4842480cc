#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// The data sets and the keywords that scene files may use. A test holds both tables against the engine's own.
namespace disc::scene {

struct SetType {
    int32_t id;
    std::string_view name;
    bool readsBlock = false;
};

/// The signature has a letter for each parameter; those after a '|' may be left out.
///
///     f  float        i  integer, bool or enumerator      n  any of these      s  text      *  anything
///     o  object       q  sequence                         t  script
///     a  attribute, by My or Of       M  by My       O  by Other       N  by Of       h  behaviour, by My
///     v  a value for the attribute in the first place: a literal or an attribute       l  the same, but a literal
///     x  a number or an attribute
struct Keyword {
    std::string_view name;
    std::string_view signature;
};

std::span<const SetType> SetTypes();
std::span<const Keyword> Keywords();

/// Both return null for a name that they do not know in exactly this spelling.
const SetType* FindSetType(std::string_view name);
const Keyword* FindKeyword(std::string_view name);

}  // namespace disc::scene
