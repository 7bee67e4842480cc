#include "engine/core/transform/EulerAngles.h"

#include "platform/util/math/Math.h"

#include <cmath>

namespace {

constexpr float kSineAtPole = 0.9999f;

float ArcSine(float sine)
{
    if (std::fabs(sine) >= 1.0f)
        return std::copysign(Math::HalfPi, sine);
    return static_cast<float>(std::asin(double{sine}));
}

// Unlike atan2, takes no notice of the sign of a zero x.
float ArcTangent(float y, float x)
{
    if (x == 0.0f)
        return y == 0.0f ? 0.0f : std::copysign(Math::HalfPi, y);
    return static_cast<float>(std::atan2(double{y}, double{x}));
}

}  // namespace

float WrapRadians(float angle)
{
    // Where a turn is below half the angle's precision, taking it off (or adding it, below -pi) changes nothing and the
    // loop would never end. Such an angle, an infinite one among them, has lost its direction: it counts as 0. The test
    // goes the loop's way: at -2^27 adding a turn rounds to a value of its own, while taking one off would not.
    if ((angle > Math::Pi && angle - Math::TwoPi == angle) || (angle < Math::NegPi && angle + Math::TwoPi == angle))
        return 0.0f;
    while (angle > Math::Pi)
        angle -= Math::TwoPi;
    while (angle < Math::NegPi)
        angle += Math::TwoPi;
    return angle;
}

SineCosine SineCosineOfDegrees(float degrees)
{
    const double radians = WrapRadians(degrees * Math::m_Deg2Rad);
    return {static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians))};
}

void SetAxesFromAngles(Matrix4& matrix, const Vector3& degrees)
{
    const SineCosine x = SineCosineOfDegrees(degrees.x);
    const SineCosine y = SineCosineOfDegrees(degrees.y);
    const SineCosine z = SineCosineOfDegrees(degrees.z);

    const auto aboutXThenY = [&](const Vector3& axis) {
        const Vector3 v{axis.x, axis.y * x.cos - axis.z * x.sin, axis.y * x.sin + axis.z * x.cos};
        return Vector{v.x * y.cos + v.z * y.sin, v.y, v.z * y.cos - v.x * y.sin, 0.0f};
    };
    matrix[0] = aboutXThenY({z.cos, z.sin, 0.0f});
    matrix[1] = aboutXThenY({-z.sin, z.cos, 0.0f});
    matrix[2] = aboutXThenY(Vector3::ZAXIS);
}

Vector3 AnglesFromAxes(const Matrix4& m)
{
    const float sine = m[2].y;
    const Vector3 radians = sine > kSineAtPole
                                ? Vector3{ArcSine(sine), ArcTangent(m[0].z, m[0].x), 0.0f}
                                : Vector3{ArcSine(sine), ArcTangent(-m[2].x, m[2].z), ArcTangent(-m[0].y, m[1].y)};
    return -radians * Math::m_Rad2Deg;
}
