#pragma once

#include "platform/util/math/Matrix4.h"

/// A rotation, as a unit quaternion.
struct Quaternion {
    float x, y, z, w;

    static const Quaternion IDENTITY;

    /// Counter-clockwise by `radians`, seen from the tip of `axis`, which need not have unit length.
    static Quaternion FromAxisAngle(const Vector3& axis, float radians);

    /// From `from` at t = 0 to `to` at t = 1, along the shorter arc.
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

    /// Hamilton's product: unlike with Matrix4, a * b turns by b first.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;

    /// The rotation for row vectors, at the origin. The quaternion's length does not matter.
    [[nodiscard]] Matrix4 ToMatrix() const;
};

inline constexpr Quaternion Quaternion::IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};
