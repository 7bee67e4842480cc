#include "engine/services/render/GSplinePatch.h"

#include "platform/util/math/Bezier.h"

Vector3 GSplinePatch::Bernstein(float x, const Vector3 (&p)[4])
{
    return CubicBezier(p[3], p[2], p[1], p[0], x);
}

Vector3 GSplinePatch::PositionAt(const Vector2& along) const
{
    const auto onRow = [&](int first) {
        return Bernstein(along.y, {points[first], points[first + 1], points[first + 2], points[first + 3]});
    };
    return Bernstein(along.x, {onRow(0), onRow(4), onRow(8), onRow(12)});
}

Vector3 GSplinePatch::NormalAt(const Vector2& along) const
{
    constexpr float kStep = 0.01f;
    const Vector3 here = PositionAt(along);
    const Vector3 alongRows = PositionAt({along.x, along.y + kStep}) - here;
    const Vector3 acrossRows = PositionAt({along.x + kStep, along.y}) - here;
    return Cross(alongRows, acrossRows).Normalized();
}
