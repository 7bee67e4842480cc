/*
 * Builds the literals and references that a scene's scripts and tracks carry. Each constructor and
 * factory here settles the kind at once and fills the field that goes with it: bits, text or
 * attribute. Names are stored as given and not looked up, so a misspelt one passes through here
 * unnoticed.
 */
#include "disc/formats/scene/Value.h"

#include "disc/formats/scene/Scene.h"

namespace disc::scene {

using Kind = Value::Kind;

Attribute My(std::string_view name)
{
    return {Attribute::Owner::Me, {}, std::string(name)};
}

Attribute Other(std::string_view name)
{
    return {Attribute::Owner::Other, {}, std::string(name)};
}

Attribute Of(std::string_view object, std::string_view name)
{
    return {Attribute::Owner::Named, std::string(object), std::string(name)};
}

Value::Value(Kind kind, uint32_t bits, std::string_view text) : kind(kind), bits(bits), text(text) {}

// Lets a literal become a Value in one implicit step; by way of string_view it would take two,
// which C++ refuses. The pointer must not be null.
Value::Value(const char* characters) : Value(Kind::Text, 0, characters) {}

Value::Value(std::string_view characters) : Value(Kind::Text, 0, characters) {}

Value::Value(const std::string& characters) : Value(Kind::Text, 0, characters) {}

// Nobody is 0, so it equals ObjectNamed with an empty name; Me gives bits 1 and Other 2.
Value::Value(Role role) : Value(Kind::Object, static_cast<uint32_t>(role)) {}

Value::Value(const Object& object) : Value(Kind::Object, 0, object.Name()) {}

Value::Value(Attribute reference) : kind(Kind::Attribute), attribute(std::move(reference)) {}

Value Enum(int32_t enumerator)
{
    return {Kind::Enum, static_cast<uint32_t>(enumerator)};
}

Value Rgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    // Alpha takes the top byte: Rgba(255, 128, 0, 255) gives 0xFFFF8000.
    return {Kind::Color, uint32_t{alpha} << 24 | uint32_t{red} << 16 | uint32_t{green} << 8 | blue};
}

Value ObjectNamed(std::string_view name)
{
    return {Kind::Object, 0, name};
}

Value SequenceNamed(std::string_view name)
{
    return {Kind::Sequence, 0, name};
}

Value ScriptNamed(std::string_view name)
{
    return {Kind::Script, 0, name};
}

const char* Describe(Kind kind)
{
    switch (kind) {
    case Kind::Attribute:
        return "an attribute";
    case Kind::Bool:
        return "a bool";
    case Kind::Color:
        return "a colour";
    case Kind::Enum:
        return "an enumerator";
    case Kind::Float:
        return "a float";
    case Kind::Int:
        return "an integer";
    case Kind::Object:
        return "an object";
    case Kind::Sequence:
        return "a sequence";
    case Kind::Text:
        return "a text";
    case Kind::Script:
        return "a script";
    }
    return "a value of no known kind";
}

bool AreAlike(Kind a, Kind b)
{
    // Bool and Enum both fold to Int and so match each other too; Float against Int stays false.
    const auto family = [](Kind kind) { return kind == Kind::Bool || kind == Kind::Enum ? Kind::Int : kind; };
    return family(a) == family(b);
}

}  // namespace disc::scene
