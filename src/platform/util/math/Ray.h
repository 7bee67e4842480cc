#pragma once

#include "platform/util/math/Vector.h"

/// The stretch of a line from `startDistance` to `length`, measured from `origin` along the unit `direction`.
struct Ray {
    static constexpr Ray From(const Vector3& origin, const Vector3& direction, float length)
    {
        return {.origin = {origin, 1.0f}, .direction = {direction, 0.0f}, .length = length};
    }

    /// Its direction is zero if the two are the same.
    static Ray Between(const Vector3& start, const Vector3& end)
    {
        return From(start, (end - start).Normalized(), (end - start).Length());
    }

    constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }

    Vector origin{};
    Vector direction{};
    float resultDistance = 0.0f;  ///< Written by a collision query: how far away the hit is.
    float startDistance = 0.0f;
    float length = 0.0f;
};
