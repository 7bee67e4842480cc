#pragma once

#include "platform/util/math/Matrix4.h"

#include <gmock/gmock.h>

inline void PrintTo(const Vector3& v, std::ostream* out)
{
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline void PrintTo(const Vector& v, std::ostream* out)
{
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

/// Matches a Vector3, or the first three components of a Vector, within a thousandth of (x, y, z).
MATCHER_P3(IsAt, x, y, z, "")
{
    return Vector3(x, y, z).DistanceSquared(arg) < 1e-6f;
}

/// The same within a twentieth, for what has come to rest against the world.
MATCHER_P3(IsAbout, x, y, z, "")
{
    return Vector3(x, y, z).DistanceSquared(arg) < 0.0025f;
}
