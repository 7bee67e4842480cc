#pragma once

#include "engine/core/EngineName.h"
#include "engine/core/attributes/GVariant.h"
#include "platform/core/HeapArray.h"

#include <cstdint>

struct GAttribute;

struct SAttribKey {
    static constexpr uint32_t kHold = 0x1;  ///< Keep this value up to and including the next key's frame.

    int32_t frame = 0;
    GVariant value;  ///< A float, an integer, a bool or an enumeration.
    uint32_t flags = 0;
};

/// The keys that a sequence has for one attribute, and the way from one to the next.
struct GAttributeChannel {
    // With neither flag the way is linear.
    static constexpr uint32_t kCosineEase = 0x1;
    static constexpr uint32_t kCubic = 0x2;

    /// Writes the value at `frame`; outside the keys, that of the nearest. False if there are no keys.
    /// The keys' type decides how they blend, and the result's bits go unconverted into any attribute that is a number.
    bool Interpolate(float frame, GAttribute& attribute) const;

    HeapArray<SAttribKey> keys;  ///< By ascending frame.
    uint32_t flags = 0;
    char code[kMemberNameLength + 1] = {};  ///< The attribute's name.

    /// Whether the object that the sequence names had the attribute when the sequence was read. If not, the channel
    /// animates the object that the sequence is played on.
    bool bound = false;
};
