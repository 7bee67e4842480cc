#pragma once

#include <limits>

/// Constants and operations on single floats.
class Math {
public:
    static constexpr float Pi = 3.1415927f;
    static constexpr float NegPi = -Pi;
    static constexpr float TwoPi = 2.0f * Pi;
    static constexpr float HalfPi = 0.5f * Pi;
    static constexpr float m_Deg2Rad = 0.017453292f;
    static constexpr float m_Rad2Deg = 57.2957763671875f;
    static constexpr float PositiveInfinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -PositiveInfinity;

    static constexpr float Abs(float value) { return value < 0.0f ? -value : value + 0.0f; }
    static constexpr float Lerp(float a, float b, float t) { return a + t * (b - a); }

    /// In place. The lower bound is tested first, and NaN stays NaN.
    static constexpr float Clamp(float& value, float low, float high)
    {
        if (value < low)
            value = low;
        else if (value > high)
            value = high;
        return value;
    }
};
