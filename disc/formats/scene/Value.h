#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace disc::scene {

class Object;

/// An attribute, named together with the object it is looked up on. Made by My, Other, Of and Object::operator[].
struct Attribute {
    enum class Owner { Me, Other, Named };

    Owner owner;
    std::string object;
    std::string name;
};

/// An attribute of the object that runs the script or plays the sequence.
Attribute My(std::string_view name);
/// An attribute of the event's second object. The engine can test and change it, but not read it as a value.
Attribute Other(std::string_view name);
Attribute Of(std::string_view object, std::string_view name);

/// The two objects of a script's run, and the absence of one.
enum class Role { Nobody, Me, Other };
constexpr Role kNobody = Role::Nobody;
constexpr Role kMe = Role::Me;
constexpr Role kOther = Role::Other;

/// A literal or a reference. The C++ type decides the kind, since the engine never converts: 1 is an integer, 1.0f a
/// float, true a bool, and 1.0 does not compile.
struct Value {
    /// The enumerators are the letters that the file stores.
    enum class Kind : char {
        Attribute = 'A',
        Bool = 'B',
        Color = 'C',
        Enum = 'E',
        Float = 'F',
        Int = 'I',
        Object = 'O',
        Sequence = 'Q',
        Text = 'S',
        Script = 'T',
    };

    Value(float number) : kind(Kind::Float), bits(std::bit_cast<uint32_t>(number)) {}
    Value(double) = delete;
    template <std::integral T>
    Value(T number) : kind(std::is_same_v<T, bool> ? Kind::Bool : Kind::Int), bits(static_cast<uint32_t>(number))
    {}
    template <class T>
    requires std::is_enum_v<T> Value(T enumerator) : kind(Kind::Enum), bits(static_cast<uint32_t>(enumerator)) {}
    Value(const char* characters);
    Value(std::string_view characters);
    Value(const std::string& characters);
    Value(Role role);
    Value(const Object& object);
    Value(Attribute reference);
    Value(Kind kind, uint32_t bits, std::string_view text = {});

    Kind kind;
    uint32_t bits = 0;      ///< of a number or a colour; the Role of an object that has no name
    std::string text;       ///< of a text; the name of an object, sequence or script
    Attribute attribute{};  ///< of Kind::Attribute
};

Value Enum(int32_t enumerator);
Value Rgba(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255);

// References. A plain name is looked for in the scene and then in the scenes it imports, and must be found.
// "Scene:name" may also name a scene that the writer does not know. An empty name refers to nothing.
Value ObjectNamed(std::string_view name);
Value SequenceNamed(std::string_view name);
Value ScriptNamed(std::string_view name);

/// "a float", "an object": for messages.
const char* Describe(Value::Kind kind);

/// Whether the engine reads one kind correctly as the other. Integers, bools and enumerators are alike to it.
bool AreAlike(Value::Kind a, Value::Kind b);

}  // namespace disc::scene
