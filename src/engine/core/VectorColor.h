#pragma once

// Colours of four floats (red, green, blue and alpha, each 0 to 1) to and from the packed form 0xRRGGBBAA.

#include "graphics/Color.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Vector.h"

constexpr Vector UnpackVectorColor(uint32_t rgba)
{
    const Color bytes = Color::FromPacked(rgba);
    return {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f};
}

/// Rounds down.
constexpr uint32_t PackVectorColor(const Vector& color)
{
    const auto byte = [](float channel) { return Saturate<uint8_t>(255.0f * channel); };
    return Color(byte(color.x), byte(color.y), byte(color.z), byte(color.w)).Packed();
}
