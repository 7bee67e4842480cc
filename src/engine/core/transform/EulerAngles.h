#pragma once

// The engine's angles: degrees, applied about Z first, then about X, then about Y.

#include "platform/util/math/Matrix4.h"

struct SineCosine {
    float sin;
    float cos;
};

/// Within a half turn of 0, by whole turns taken off one at a time in single precision, which settles the last bits of
/// what is computed from it; a huge angle is first brought near by a remainder. One that is not finite counts as 0.
float WrapRadians(float radians);

/// Any angle will do. One that is not finite counts as 0.
SineCosine SineCosineOfDegrees(float degrees);

/// Replaces the three axes and keeps the position.
void SetAxesFromAngles(Matrix4& matrix, const Vector3& degrees);

/// The reverse. Looking straight up, at x = -90, the whole turn is given to y; looking straight down it can be lost.
Vector3 AnglesFromAxes(const Matrix4& matrix);
