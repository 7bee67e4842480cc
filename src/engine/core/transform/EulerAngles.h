#pragma once

// The engine's angles: degrees, applied about Z first, then about X, then about Y.

#include "platform/util/math/Matrix4.h"

struct SineCosine {
    float sin;
    float cos;
};

/// Within a half turn of 0, by whole turns taken off one at a time in single precision, which settles the last bits of
/// what is computed from it. An angle so large that a turn is lost in its rounding counts as 0, and so does an
/// infinite one; NaN stays NaN.
float WrapRadians(float radians);

/// Any angle will do, as for WrapRadians.
SineCosine SineCosineOfDegrees(float degrees);

/// Replaces the three axes and keeps the position.
void SetAxesFromAngles(Matrix4& matrix, const Vector3& degrees);

/// The reverse. Looking straight up, at x = -90, the whole turn is given to y; looking straight down it can be lost.
Vector3 AnglesFromAxes(const Matrix4& matrix);
