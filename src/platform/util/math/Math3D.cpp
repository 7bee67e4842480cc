/*
 * Builds positions and poses, and measures boxes against segments and planes.
 */
#include "platform/util/math/Math3D.h"

#include <cmath>

namespace {

// The corner with the least dot product with `along`: (1, -1, 0) picks min.x, max.y and max.z.
Vector3 LowestCorner(const Vector3& min, const Vector3& max, const Vector3& along)
{
    return {along.x > 0.0f ? min.x : max.x, along.y > 0.0f ? min.y : max.y, along.z > 0.0f ? min.z : max.z};
}

}  // namespace

void Math3D::SphericalToWorld(Vector3& out, float radius, float elevation, float azimuth)
{
    const float level = radius * std::cos(elevation);
    out.Set({level * std::cos(azimuth), radius * std::sin(elevation), level * std::sin(azimuth)});
}

Matrix4 Math3D::PoseFromUpAt(const Vector3& up, const Vector3& at, const Vector3& position)
{
    // `at` must not be parallel to `up`, or their cross product has no direction.
    const Vector3 side = Cross(up, at).Normalized();
    return {{{side, 0.0f}, {up, 0.0f}, {Cross(side, up).Normalized(), 0.0f}, {position, 1.0f}}};
}

std::optional<Math3D::BoxEntry> Math3D::SegmentEntersAABox(const Vector3& origin, const Vector3& reach,
                                                           const Vector3& min, const Vector3& max)
{
    const auto spans = [&](int axis, float coordinate) { return coordinate >= min[axis] && coordinate <= max[axis]; };

    // It is inside once it has passed the last of the faces that are turned towards it.
    std::optional<BoxEntry> entry;
    for (const int axis : {0, 1, 2}) {
        if (spans(axis, origin[axis]))
            continue;
        const float face = origin[axis] < min[axis] ? min[axis] : max[axis];
        // A reach of 0 gives an infinity here, which the range test rejects.
        const float fraction = (face - origin[axis]) / reach[axis];
        if (!(fraction >= 0.0f && fraction <= 1.0f))
            return std::nullopt;
        // For a box from 0 to 1 on each axis, origin (-1, -2, 0) and reach (4, 4, 0) give 0.25 in
        // x and 0.5 in y, so the entry is {0.5, 1}.
        if (!entry || fraction > entry->fraction)
            entry = {fraction, axis};
    }
    if (!entry)
        return BoxEntry{0.0f, 0};

    // The entry axis is left out, because rounding could put the point just off its own face.
    for (const int axis : {0, 1, 2}) {
        if (axis != entry->axis && !spans(axis, origin[axis] + reach[axis] * entry->fraction))
            return std::nullopt;
    }
    return entry;
}

float Math3D::AABoxPlaneDistance(const Vector3& min, const Vector3& max, const Vector3& normal, float d)
{
    return d + Dot(LowestCorner(min, max, normal), normal);
}

float Math3D::BoxPlaneDistance(const Vector3& min, const Vector3& max, const Matrix4& placement, const Vector3& normal,
                               float d)
{
    // Turns the normal into the box's frame, where signs alone pick the lowest corner; that corner
    // then goes back through placement to be measured.
    const Vector3 boxNormal(Dot(placement[0], normal), Dot(placement[1], normal), Dot(placement[2], normal));
    return d + Dot(placement.TransformPoint(LowestCorner(min, max, boxNormal)), normal);
}
