#include "engine/services/render/GSplinePatch.h"

namespace {

constexpr float kSlopeStep = 0.01f;

}  // namespace

Vector3 GSplinePatch::Bernstein(float x, const Vector3 (&p)[4])
{
    // Summed from the first point's term, which decides the last bit.
    const float y = 1.0f - x;
    return x * x * x * p[0] + 3.0f * x * x * y * p[1] + 3.0f * x * y * y * p[2] + y * y * y * p[3];
}

Vector3 GSplinePatch::OnRow(int row, float along) const
{
    const int first = 4 * row;
    return Bernstein(along, {points[first], points[first + 1], points[first + 2], points[first + 3]});
}

Vector3 GSplinePatch::OnColumn(int column, float across) const
{
    return Bernstein(across, {points[column], points[column + 4], points[column + 8], points[column + 12]});
}

Vector3 GSplinePatch::PositionAt(const Vector2& along) const
{
    return Bernstein(along.x, {OnRow(0, along.y), OnRow(1, along.y), OnRow(2, along.y), OnRow(3, along.y)});
}

Vector3 GSplinePatch::NormalAt(const Vector2& along) const
{
    // The slope across the rows is taken on the curve through the points of the rows, and the slope along them on the
    // curve through the points of the columns.
    const Vector3 rows[] = {OnRow(0, along.y), OnRow(1, along.y), OnRow(2, along.y), OnRow(3, along.y)};
    const Vector3 columns[] = {OnColumn(0, along.x), OnColumn(1, along.x), OnColumn(2, along.x), OnColumn(3, along.x)};
    const Vector3 acrossRows = Bernstein(along.x + kSlopeStep, rows) - Bernstein(along.x, rows);
    const Vector3 alongRows = Bernstein(along.y + kSlopeStep, columns) - Bernstein(along.y, columns);
    return Cross(alongRows, acrossRows).Normalized();
}
