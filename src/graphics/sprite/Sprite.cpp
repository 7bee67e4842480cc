/*
 * Works out a sprite's four corners from its position, size, scale and rotation, and fills in
 * their colours. SetPosition does the geometry, and the width and height setters go through it.
 * The corners hold finished coordinates, so drawing needs no transform for them.
 */
#include "graphics/sprite/Sprite.h"

#include "platform/util/math/Math.h"

#include <cmath>

namespace {

/// Turns the point (a, b) from the first of its axes towards the second.
void Rotate(float& a, float& b, float degrees)
{
    if (degrees == 0.0f)
        return;
    const float sine = std::sin(degrees * Math::m_Deg2Rad);
    const float cosine = std::cos(degrees * Math::m_Deg2Rad);
    // b still needs the old a, so the turned value waits in a local.
    const float turnedA = a * cosine - b * sine;
    b = a * sine + b * cosine;
    a = turnedA;
}

}  // namespace

void Sprite::SetPosition(const Vector3& to)
{
    position = to;

    const auto layOut = [this](float left, float top, float right, float bottom) {
        corners[kTopLeft].position = {left, top, position.z};
        corners[kBottomLeft].position = {left, bottom, position.z};
        corners[kBottomRight].position = {right, bottom, position.z};
        corners[kTopRight].position = {right, top, position.z};
    };
    // Centred at (10, 20) with a size of 4 by 2, the corners run from (8, 19) to (12, 21). This
    // flag wins over own corners.
    if (flags & kSpriteCentred)
        layOut(position.x - width / 2, position.y - height / 2, position.x + width / 2, position.y + height / 2);
    else if (!(flags & kSpriteOwnCorners))
        layOut(position.x, position.y, position.x + width, position.y + height);

    if (rotation == Vector3::ZERO && scale == kUnscaled)
        return;
    for (SpriteCorner& corner : corners) {
        const Vector3 offset = corner.position - position;
        Vector3 moved{offset.x * scale.x, offset.y * scale.y, offset.z * scale.z};
        Rotate(moved.y, moved.z, rotation.x);
        // z comes before x here, so that the three turns follow one cycle: y to z, z to x, x to y.
        Rotate(moved.z, moved.x, rotation.y);
        Rotate(moved.x, moved.y, rotation.z);
        corner.position = position + moved;
    }
}

void Sprite::SetWidth(float to)
{
    width = to;
    SetPosition(position);
}

void Sprite::SetHeight(float to)
{
    height = to;
    SetPosition(position);
}

void Sprite::SetColorAll(Color color)
{
    for (SpriteCorner& corner : corners)
        corner.color = color;
}

void Sprite::SetColorAAll(uint8_t alpha)
{
    for (SpriteCorner& corner : corners)
        corner.color.a = alpha;
}
