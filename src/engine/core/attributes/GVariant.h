#pragma once

#include "engine/core/GObjectRef.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

class GSequence;
struct Vector;
struct GRelocation;

/// What a value is and where it lives: held in the value word, or in a field that the word points at.
enum class GAttributeType : uint8_t {
    None = 0,
    Float = 1,
    FloatField = 2,
    Int = 3,
    IntField = 4,
    Bool = 5,
    BoolField = 6,
    Enum = 7,
    EnumField = 8,
    Text = 9,    ///< Always a field.
    Color = 10,  ///< Packed, red in the top byte and alpha in the lowest.
    ColorField = 11,
    VectorColor = 12,  ///< Red, green, blue and alpha from 0 to 1. Always a field.
    Object = 16,
    ObjectField = 17,
    Sequence = 19,  ///< Always a field.
};

/// A yes-or-no field that an attribute can be bound to. Scripts may store any 32 bits in it.
struct GBool {
    constexpr GBool(bool on = false) : value(on) {}
    constexpr operator bool() const { return value != 0; }

    int32_t value;
};

/// An enumeration that an attribute can be bound to. Scripts may store values that have no name.
template <class T>
concept GEnumeration = std::is_enum_v<T> && sizeof(T) == sizeof(int32_t);

/// A typed value word: a number or an object, or the address of a field that holds the value.
///
/// Nothing is ever converted. Integers, bools, enumerations, floats and packed colours are all "numbers": 32 bits
/// that read and write as any of them. A value of any other kind takes only its own kind.
class GVariant {
public:
    constexpr GVariant() = default;

    static GVariant Float(float value) { return Number(GAttributeType::Float, std::bit_cast<int32_t>(value)); }
    static GVariant Int(int32_t value) { return Number(GAttributeType::Int, value); }
    static GVariant Bool(int32_t value) { return Number(GAttributeType::Bool, value); }
    static GVariant Enum(int32_t value) { return Number(GAttributeType::Enum, value); }
    static GVariant Color(uint32_t rgba) { return Number(GAttributeType::Color, static_cast<int32_t>(rgba)); }
    static GVariant Object(GObject* object);

    /// A value that lives in `field`, whose type gives the type code. A uint32_t is a packed colour.
    static GVariant Field(float& field) { return {GAttributeType::FloatField, &field}; }
    static GVariant Field(int32_t& field) { return {GAttributeType::IntField, &field}; }
    static GVariant Field(GBool& field) { return {GAttributeType::BoolField, &field.value}; }
    static GVariant Field(GEnumeration auto& field) { return {GAttributeType::EnumField, &field}; }
    static GVariant Field(uint32_t& field) { return {GAttributeType::ColorField, &field}; }
    static GVariant Field(Vector& field) { return {GAttributeType::VectorColor, &field}; }
    static GVariant Field(GObjectRef& field) { return {GAttributeType::ObjectField, &field}; }
    static GVariant Field(GSequence*& field) { return {GAttributeType::Sequence, &field}; }
    template <size_t N>
    static GVariant Field(char (&field)[N])
    {
        return {GAttributeType::Text, field, N};
    }

    GAttributeType GetType() const { return m_type; }

    /// The type with no regard to where the value lives: Float for FloatField, and so on.
    GAttributeType GetKind() const;

    bool IsNumber() const { return IsHeldNumber() || IsNumberField(); }

    /// Whether it is an integer, a bool or an enumeration.
    bool IsInteger() const
    {
        using enum GAttributeType;
        return IsOneOf(Int, IntField, Bool, BoolField, Enum, EnumField);
    }

    /// The 32 bits of a number.
    std::optional<int32_t> GetBits() const;

    // Each of these is null for a value of another kind.
    const char* GetText() const { return FieldOf<char>(GAttributeType::Text); }
    Vector* GetVector() const { return FieldOf<Vector>(GAttributeType::VectorColor); }
    GObject* GetObject() const;
    GSequence* GetSequence() const;

    /// Where a number's 32 bits are, for the interpolator; null for any other kind.
    void* GetNumberAddress() { return IsHeldNumber() ? &m_word.bits : IsNumberField() ? m_word.field : nullptr; }

    // Each of these is false, and writes nothing, for a value of another kind.
    bool StoreBits(int32_t bits);
    bool StoreText(std::string_view text);  ///< Cut to fit the field.
    bool StoreObject(GObject* object);
    bool StoreSequence(GSequence* sequence);

    /// The field that holds the value; null when the word holds it.
    const void* GetField() const { return IsField() ? m_word.field : nullptr; }

    /// The longest text that fits.
    size_t GetTextCapacity() const { return m_textSize > 0 ? m_textSize - 1 : 0; }

    /// Follows the field if it lies in a block that has moved.
    void Rebind(const GRelocation& move);

private:
    GVariant(GAttributeType type, void* field, uint32_t textSize = 0) : m_textSize(textSize), m_type(type)
    {
        m_word.field = field;
    }

    static GVariant Number(GAttributeType type, int32_t bits)
    {
        GVariant number;
        number.m_type = type;
        number.m_word.bits = bits;
        return number;
    }

    template <class... Types>
    bool IsOneOf(Types... types) const
    {
        return ((m_type == types) || ...);
    }

    bool IsHeldNumber() const
    {
        using enum GAttributeType;
        return IsOneOf(Float, Int, Bool, Enum, Color);
    }

    bool IsNumberField() const
    {
        using enum GAttributeType;
        return IsOneOf(FloatField, IntField, BoolField, EnumField, ColorField);
    }

    bool IsField() const { return !IsHeldNumber() && !IsOneOf(GAttributeType::None, GAttributeType::Object); }

    template <class T>
    T* FieldOf(GAttributeType type) const
    {
        return m_type == type ? static_cast<T*>(m_word.field) : nullptr;
    }

    union Word {
        constexpr Word() : bits(0) {}

        int32_t bits;
        void* field;
        GObjectRef object;
    };

    Word m_word;
    uint32_t m_textSize = 0;
    GAttributeType m_type = GAttributeType::None;
};
