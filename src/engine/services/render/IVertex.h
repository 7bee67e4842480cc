#pragma once

#include "graphics/Color.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Vector.h"

/// A vertex as the object types hand it to meshes and to the GUI.
struct IVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 texCoords;
    Color color;
};

/// Which of a vertex's members to write: a sum of these.
enum IVertexComponents : uint32_t {
    kWithPosition = 0x1,
    kWithTexCoords = 0x2,
    kWithColor = 0x4,
    kWithNormal = 0x8,
    kWithPCU = kWithPosition | kWithColor | kWithTexCoords,
};

/// From components of 0 to 1, with the fractions dropped. They are not clamped: one that is out of range spills into
/// those before it.
constexpr Color ColorFromFloats(float r, float g, float b, float a)
{
    const auto bits = [](float component) { return static_cast<uint32_t>(Saturate(255.0f * component)); };
    return Color::FromPacked(bits(r) << 24 | bits(g) << 16 | bits(b) << 8 | bits(a));
}
