#pragma once

#include "engine/core/EngineName.h"
#include "engine/core/attributes/GVariant.h"

#include <bit>
#include <cstdint>
#include <string_view>

// The bits of GAttribute::flags.
inline constexpr uint32_t kAttributeChanged = 0x1;  ///< Set by a write; the owning type takes it in its update.
inline constexpr uint32_t kAttributeAngle = 0x4;    ///< Degrees, 360 to the turn.
inline constexpr uint32_t kAttributeTextureName = 0x10;
inline constexpr uint32_t kAttributePersistent = 0x20;  ///< Also saved in the persistent-data block.
inline constexpr uint32_t kAttributeNotSaved = 0x80;    ///< Left out of saves and object dumps.
inline constexpr uint32_t kAttributeShared = 0x200;     ///< A copy of the attribute of another object's set.

// What a number reads as when the attribute is missing, or is no number.
inline constexpr float kAbsentFloat = -987654.321f;
inline constexpr int32_t kAbsentInt = -123456789;

/// The position of an attribute in its object's list. It holds for as long as the attribute exists.
enum class GAttributeIndex : int32_t { None = -1 };

/// A named value of an object: how scene files, scripts, sequences and saves reach state without knowing its type.
///
/// A setter writes only where a value of its kind lives (see GVariant). Written over the address that a text, colour,
/// object or sequence attribute holds, a number would leave it pointing anywhere, so such a call does nothing.
struct GAttribute {
    GAttributeType GetType() const { return value.GetType(); }
    GAttributeType GetKind() const { return value.GetKind(); }

    int32_t GetInt() const { return value.GetBits().value_or(kAbsentInt); }
    float GetFloat() const
    {
        const auto bits = value.GetBits();
        return bits ? std::bit_cast<float>(*bits) : kAbsentFloat;
    }

    // These raise the changed flag only if the value differs.
    void SetInt(int32_t number);  ///< Also for bools and enumerations.
    void SetFloat(float number);
    void SetText(std::string_view text);

    // These always raise it.
    /// Also for a colour of four floats. Any other number takes the packed 32 bits: four floats would run past it.
    void SetColor(uint32_t rgba);
    void SetVector(const Vector& color);
    void SetObject(GObject* object);  ///< Setting "objPrnt" moves the owner under the object.
    void SetSequence(GSequence* sequence);

    /// Stores a value through the setter of its kind.
    void Set(const GVariant& source);

    /// Stores a sequence's value. Unlike Set it never moves the owner, and an equal object or sequence is no change.
    GAttribute& operator=(const GVariant& source);

    /// Whether the attribute has changed since the last call.
    bool TakeChanged()
    {
        const bool changed = flags & kAttributeChanged;
        flags &= ~kAttributeChanged;
        return changed;
    }

    GVariant value;
    uint32_t flags = 0;
    char name[kMemberNameLength + 1] = {};
    const char* setName = nullptr;  ///< The set that registered it; null when a scene file made it.
    GObject* owner = nullptr;
};
