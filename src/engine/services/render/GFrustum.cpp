/*
 * Builds the six planes of a view volume and tests points, spheres, boxes and portal openings
 * against them. The init methods set the dimensions, which building with a camera matrix turns
 * into eight corners and then into planes, so they have to come first. The tests read the planes
 * only. An opening that passes can also yield a narrower frustum for what is seen through it.
 */
#include "engine/services/render/GFrustum.h"

#include "engine/core/transform/EulerAngles.h"
#include "engine/services/render/GPolyShapes.h"
#include "platform/util/math/Math.h"

#include <algorithm>
#include <cmath>

namespace {

using enum GFrustum::Side;

/// The sides reject the most.
constexpr GFrustum::Side kLikeliestFirst[] = {kLeft, kRight, kNear, kTop, kBottom, kFar};

// Picks the corner that lies furthest along a direction. If even that one is behind a plane, the
// whole box is, so one corner per plane is enough. For (1, -1, 0) it takes max.x, min.y and min.z.
Vector3 FarthestCorner(const Vector3& min, const Vector3& max, const Vector3& along)
{
    return {along.x > 0.0f ? max.x : min.x, along.y > 0.0f ? max.y : min.y, along.z > 0.0f ? max.z : min.z};
}

/// The corners of an opening as a camera sees them.
class SeenQuad {
public:
    struct Edge {
        int from;
        int to;
    };

    SeenQuad(const GFrustum::Quad& corners, const Vector3& normal, const Matrix4& camera)
    {
        // Only x is mirrored, so what is narrowed to the back of an opening rejects all that lies beyond it.
        const bool flip = Dot(normal, camera.Axis(2)) < 0.0f;
        for (int corner = 0; corner < 4; ++corner) {
            // Positions are offsets from the eye along the camera's right and up axes, and are not
            // divided by depth.
            const Vector3 fromEye = corners[corner] - camera.Position();
            m_x[corner] = flip ? -Dot(fromEye, camera.Axis(0)) : Dot(fromEye, camera.Axis(0));
            m_y[corner] = Dot(fromEye, camera.Axis(1));
        }
        m_byX = Descending(m_x);
        m_byY = Descending(m_y);
    }

    /// The edge that lies furthest to one side, running counter-clockwise.
    Edge EdgeAt(GFrustum::Side side) const
    {
        // The orders are descending, so the first two corners are the rightmost or topmost and the
        // last two the leftmost or bottommost. The other coordinate then settles the direction:
        // down on the left, rightwards at the bottom, up on the right, leftwards at the top.
        const Order& order = side == kLeft || side == kRight ? m_byX : m_byY;
        const Values& along = side == kLeft || side == kRight ? m_y : m_x;
        const int first = side == kRight || side == kTop ? 0 : 2;
        const int a = order[first];
        const int b = order[first + 1];
        const bool inOrder = side == kLeft || side == kTop ? along[a] >= along[b] : along[a] <= along[b];
        return inOrder ? Edge{a, b} : Edge{b, a};
    }

private:
    using Values = std::array<float, 4>;
    using Order = std::array<int, 4>;

    // Sorts corner indexes, not the values, so that a place in the order leads back to the corner.
    static Order Descending(const Values& values)
    {
        Order order{0, 1, 2, 3};
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                if (values[order[i]] < values[order[j]])
                    std::swap(order[i], order[j]);
            }
        }
        return order;
    }

    Values m_x, m_y;
    Order m_byX, m_byY;
};

}  // namespace

GFrustum::Plane GFrustum::Plane::Through(const Vector3& a, const Vector3& b, const Vector3& c)
{
    // For (0,0,0), (1,0,0) and (0,1,0) the normal is (0,0,1). Swapping two of the points turns the
    // plane round.
    const Vector3 normal = Cross(a - b, a - c).Normalized();
    return {normal, -Dot(normal, a)};
}

void GFrustum::initByLength(float nearZ, float farZ, float width, float height)
{
    m_near = nearZ;
    m_far = farZ;
    m_halfWidth = 0.5f * width;
    m_halfHeight = 0.5f * height;
}

void GFrustum::initByAngleRatio(float nearZ, float farZ, float degrees, float ratio)
{
    // With a near distance of 1 and 45 degrees the width is about 2, and a ratio of 2 makes the
    // height about 1.
    const float width = 2.0f * (nearZ * static_cast<float>(std::tan(double{WrapRadians(degrees * Math::m_Deg2Rad)})));
    initByLength(nearZ, farZ, width, width / ratio);
}

void GFrustum::buildFrustumPlanes(const Matrix4& camera)
{
    // The far rectangle grows with distance: from 1 to 100 it is 100 times as wide. The near
    // distance must not be 0. The orthographic version keeps both rectangles the same size.
    Build(camera, m_far / m_near);
}

void GFrustum::buildFrustumPlanes_Ortho(const Matrix4& camera)
{
    Build(camera, 1.0f);
}

void GFrustum::Build(const Matrix4& camera, float farScale)
{
    const auto placeRectangle = [&](int first, float distance, float scale) {
        const Vector3 centre = camera.Axis(2) * -distance;
        const Vector3 right = camera.Axis(0) * (m_halfWidth * scale);
        const Vector3 up = camera.Axis(1) * (m_halfHeight * scale);
        for (const Vector3& corner :
             {centre + up - right, centre + up + right, centre + right - up, centre - right - up})
            m_corners[first++] = corner + camera.Position();
    };
    placeRectangle(0, m_near, 1.0f);
    placeRectangle(4, m_far, farScale);
    buildFrustumPlanes(m_corners);
}

void GFrustum::buildFrustumPlanes(const Corners& corners)
{
    // One row for each Side, in the order of the enum. The three corners run counter-clockwise as
    // seen from inside, which makes the planes face inwards; this relies on the order in which
    // Build places the corners.
    constexpr int kCornersOfSide[kSideCount][3] = {{2, 3, 1}, {7, 6, 5}, {3, 7, 4}, {5, 6, 2}, {0, 4, 5}, {2, 6, 7}};
    for (int side = 0; side < kSideCount; ++side) {
        const auto [a, b, c] = kCornersOfSide[side];
        m_planes[side] = Plane::Through(corners[a], corners[b], corners[c]);
    }
}

GFrustum GFrustum::MovedBy(const Vector3& offset) const
{
    GFrustum moved = *this;
    for (Plane& plane : moved.m_planes)
        plane.d -= Dot(plane.normal, offset);
    for (Vector3& corner : moved.m_corners)
        corner += offset;
    return moved;
}

bool GFrustum::pointInFrustum(const Vector3& point) const
{
    return aabbInFrustum(point, point);
}

bool GFrustum::sphereInFrustum(const Vector3& centre, float radius) const
{
    // A sphere of radius 2 is kept with its centre 1.5 behind a plane, and rejected at 3 behind.
    return std::none_of(m_planes.begin(), m_planes.end(),
                        [&](const Plane& plane) { return plane.DistanceTo(centre) < -radius; });
}

bool GFrustum::aabbInFrustum(const Vector3& min, const Vector3& max) const
{
    for (const Side side : kLikeliestFirst) {
        const Plane& plane = m_planes[side];
        if (plane.DistanceTo(FarthestCorner(min, max, plane.normal)) < 0.0f)
            return false;
    }
    return true;
}

bool GFrustum::obbInFrustum(const Vector3& min, const Vector3& max, const Matrix4& placement) const
{
    for (const Plane& plane : m_planes) {
        // The normal is expressed along the box's own axes, so the corner can be chosen before the
        // box is placed and only that one is transformed.
        const Vector3 along{Dot(placement[0], plane.normal), Dot(placement[1], plane.normal),
                            Dot(placement[2], plane.normal)};
        if (plane.DistanceTo(placement.TransformPoint(FarthestCorner(min, max, along))) < 0.0f)
            return false;
    }
    return true;
}

int GFrustum::CountInside(Side side, const Quad& corners) const
{
    const float slack = side == kNear ? m_near : 0.0f;  // an opening between the eye and the near plane still counts
    return std::count_if(corners.begin(), corners.end(),
                         [&](const Vector3& corner) { return m_planes[side].DistanceTo(corner) + slack >= 0.0f; });
}

bool GFrustum::quadInFrustum(const Quad& corners, const Vector3& normal, const Matrix4& camera, GFrustum* narrowed,
                             GPoly_LineSet* lines) const
{
    int inside[kSideCount];
    // The far plane is left out, so its count stays unset and must not be read below.
    for (const Side side : {kNear, kLeft, kRight, kTop, kBottom}) {
        inside[side] = CountInside(side, corners);
        if (inside[side] == 0)
            return false;
    }
    if (!narrowed)
        return true;

    *narrowed = *this;
    const SeenQuad seen(corners, normal, camera);
    for (const Side side : {kLeft, kRight, kTop, kBottom}) {
        // Where a corner lies outside, the present plane already cuts the opening and stays. The
        // near and far planes and the stored corners are kept as well.
        if (inside[side] != std::ssize(corners))
            continue;
        const auto [from, to] = seen.EdgeAt(side);
        // The plane runs through the eye and the opening's edge. The counter-clockwise order from
        // EdgeAt makes it face the opening.
        narrowed->m_planes[side] = Plane::Through(corners[from], camera.Position(), corners[to]);
        if (lines) {
            const Vector3 ahead = camera.Position() - camera.Axis(2);
            lines->addLine(ahead, corners[from], Color::Red);
            lines->addLine(ahead, corners[to], Color::Blue);
        }
    }
    return true;
}
