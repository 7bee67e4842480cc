/*
 * Works out how many particles are due, and picks random speeds and starting points for them.
 */
#include "engine/objects/effects/GEmission.h"

#include "engine/core/GRandom.h"
#include "platform/util/Saturate.h"

#include <cmath>

namespace {

constexpr int kBallTries = 30;

float RandomWithin(float reach)
{
    return GGetRandomFloatFractionRanged(-reach, reach);
}

}  // namespace

int32_t GEmission::TakeDue(float dt)
{
    float due;
    // At 20 a second and steps of 0.04, each call adds 0.8: the first gives 0 and keeps 0.8, the
    // second reaches 1.6, gives 1 and keeps 0.6. Two fractions add up to less than 2, so taking
    // off 1 once is enough.
    carry += std::modf(dt * rate, &due);
    if (carry >= 1.0f) {
        carry -= 1.0f;
        due += 1.0f;
    }
    return Saturate(due);
}

float GEmission::Spread() const
{
    return RandomWithin(burst);
}

Vector3 RandomPointInBox(const Vector3& centre, std::initializer_list<GEmissionAxis> axes)
{
    Vector3 offset = Vector3::ZERO;
    for (const GEmissionAxis& axis : axes)
        offset += axis.direction * RandomWithin(0.5f * axis.width);
    return offset + centre;
}

Vector3 RandomPointInBall(const Vector3& centre, std::initializer_list<Vector3> axes, float radius)
{
    // Points are drawn from the enclosing cube, or square for two axes, until one lies inside.
    // With perpendicular unit axes about 52% of the tries hit a ball and 79% a disc.
    for (int attempt = 0; attempt < kBallTries; ++attempt) {
        Vector3 offset = Vector3::ZERO;
        for (const Vector3& axis : axes)
            offset += axis * RandomWithin(radius);
        // Far from the origin the point is rounded: it is the point, not the offset, that has to lie inside.
        const Vector3 point = offset + centre;
        if ((point - centre).LengthSquared() < radius * radius)
            return point;
    }
    return centre;
}
