#pragma once

/// The cubic Bezier curve from `a` at t = 0 to `d` at t = 1, with the handles `b` and `c`. For floats and vectors.
template <class T>
constexpr T CubicBezier(const T& a, const T& b, const T& c, const T& d, float t)
{
    const float s = 1.0f - t;
    return s * s * s * a + 3.0f * s * s * t * b + 3.0f * s * t * t * c + t * t * t * d;
}
