// Math3D's tests between spheres, boxes and cylinders. Each is written so that a NaN makes it answer false: a shape
// at a NaN place would otherwise be found touching, and pushing it out by a NaN depth would carry the NaN into the
// place of the shape it met.

#include "platform/util/math/Math3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kAxes[] = {0, 1, 2};

/// The way out for two shapes that are centred on each other, where dividing by the length would give NaN.
constexpr Vector3 kAnyDirection = Vector3::XAXIS;

Vector3 DirectionOf(const Vector3& v)
{
    return v.LengthSquared() > 0.0f ? v.Normalized() : kAnyDirection;
}

/// For a point inside a box: of the offsets to each axis's nearer face, the lowest. A nearer min face gives a
/// negative offset and so wins over any max face; the normal is that axis, pointing up it whichever face it was.
Penetration ThroughLowestOffset(const Vector3& min, const Vector3& max, const Vector3& point)
{
    Penetration lowest{kAnyDirection, std::numeric_limits<float>::max()};
    for (const int axis : kAxes) {
        const float toMin = min[axis] - point[axis];
        const float toMax = max[axis] - point[axis];
        if (const float offset = toMin * toMin <= toMax * toMax ? toMin : toMax; offset < lowest.depth) {
            lowest = {Vector3::ZERO, offset};
            lowest.normal[axis] = 1.0f;
        }
    }
    return lowest;
}

Vector3 CentreOf(const Vector3& min, const Vector3& max, const Matrix4& placement)
{
    constexpr float kNearlyCentred = 0.01f;
    const Vector3 centre = 0.5f * (min + max);
    const bool centred = std::ranges::all_of(kAxes, [&](int axis) { return std::abs(centre[axis]) <= kNearlyCentred; });
    return centred ? centre + placement.Position() : placement.TransformPoint(centre);
}

Vector3 Abs(const Vector3& v)
{
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

/// Box B as seen from the frame of box A.
struct BoxPair {
    /// By how much their shadows on a line overlap, in lengths of `axis`.
    float OverlapAlong(const Vector3& axis) const
    {
        const Vector3 inB(Dot(axis, axesB[0]), Dot(axis, axesB[1]), Dot(axis, axesB[2]));
        return Dot(halfA, Abs(axis)) + Dot(halfB, Abs(inB)) - std::abs(Dot(centreB, axis));
    }

    Vector3 halfA;
    Vector3 halfB;
    Vector3 centreB;
    Vector3 axesB[3];
};

bool EdgesSeparate(const BoxPair& pair)
{
    // The cross product of two parallel edges is rounding noise, which must not pass for a gap.
    constexpr float kParallel = 1e-10f;
    for (const int i : kAxes) {
        for (const Vector3& edgeB : pair.axesB) {
            const Vector3 axis = Cross(Matrix4::MIDENTITY.Axis(i), edgeB);
            if (axis.LengthSquared() > kParallel && pair.OverlapAlong(axis) < 0.0f)
                return true;
        }
    }
    return false;
}

/// Between the segments a + s u and b + t v, for s and t from 0 to 1. Those without a single nearest pair are at 0.
float SegmentDistanceSquared(const Vector3& a, const Vector3& u, const Vector3& b, const Vector3& v)
{
    constexpr float kLeastDeterminant = 1e-6f;
    const Vector3 w = a - b;
    const float uu = Dot(u, u), uv = Dot(u, v), vv = Dot(v, v), uw = Dot(u, w), vw = Dot(v, w);
    const float determinant = uu * vv - uv * uv;
    if (determinant <= kLeastDeterminant)
        return 0.0f;

    float s = std::clamp((uv * vw - vv * uw) / determinant, 0.0f, 1.0f);
    const float t = std::clamp((uv * s + vw) / vv, 0.0f, 1.0f);
    s = std::clamp((uv * t - uw) / uu, 0.0f, 1.0f);
    return (a + s * u).DistanceSquared(b + t * v);
}

bool IsNearlyUnit(float cosine)
{
    return std::abs(std::abs(cosine) - 1.0f) < 0.001f;
}

}  // namespace

bool Math3D::SphereSphereIntersect(const Vector3& centreA, float radiusA, const Vector3& centreB, float radiusB,
                                   Penetration* out)
{
    const float reach = radiusA + radiusB;
    const Vector3 apart = centreA - centreB;
    if (!(reach > 0.0f && apart.LengthSquared() < reach * reach))
        return false;
    if (out)
        *out = {DirectionOf(apart), reach - apart.Length()};
    return true;
}

bool Math3D::SphereOBBoxIntersect(const Vector3& min, const Vector3& max, const Matrix4& placement,
                                  const Matrix4& inverse, const Vector3& centre, float radius, Penetration* out)
{
    const Vector3 point = inverse.TransformPoint(centre);
    Vector3 outside;
    for (const int axis : kAxes)
        outside[axis] = point[axis] - std::min(std::max(point[axis], min[axis]), max[axis]);
    if (!(outside.LengthSquared() <= radius * radius))
        return false;

    if (out) {
        const Penetration local = outside == Vector3::ZERO ? ThroughLowestOffset(min, max, point)
                                                           : Penetration{outside.Normalized(), outside.Length()};
        *out = {placement.TransformDirection(local.normal), radius - local.depth};
    }
    return true;
}

bool Math3D::SphereCylinderIntersect(float cylinderRadius, float height, const Matrix4& placement,
                                     const Matrix4& inverse, const Vector3& centre, float radius, Penetration* out)
{
    const Vector3 point = inverse.TransformPoint(centre);
    const Vector3 radial(point.x, 0.0f, point.z);
    const float halfHeight = 0.5f * height;
    const float reach = cylinderRadius + radius;
    const float capReach = halfHeight + radius;
    if (!(point.y <= capReach && point.y >= -capReach && radial.LengthSquared() <= reach * reach))
        return false;
    if (!out)
        return true;

    Penetration local;
    if (point.y > halfHeight || point.y < -halfHeight) {
        // The sphere rests on the cap's rim wherever it can reach that, and otherwise on the cap itself, where the
        // rim's depth would be the root of a negative number.
        const float toRim = radial.Length() - cylinderRadius;
        const float sag = toRim < -radius ? radius : std::sqrt(std::max(radius * radius - toRim * toRim, 0.0f));
        local = point.y > halfHeight ? Penetration{Vector3::YAXIS, sag - (point.y - halfHeight)}
                                     : Penetration{-Vector3::YAXIS, sag - (-point.y - halfHeight)};
        if (!(local.depth > 0.0f))
            return false;
    } else {
        local = {DirectionOf(radial), reach - radial.Length()};
    }
    *out = {placement.TransformDirection(local.normal.Normalized()), local.depth};
    return true;
}

bool Math3D::OBBoxOBBoxIntersect(const Vector3& minA, const Vector3& maxA, const Matrix4& placementA,
                                 const Vector3& minB, const Vector3& maxB, const Matrix4& placementB, Penetration* out)
{
    const Vector3 toB = CentreOf(minB, maxB, placementB) - CentreOf(minA, maxA, placementA);

    // Tighter than the boxes' bounding spheres: scenes count on boxes that meet end to end not touching.
    if (!(toB.LengthSquared() <= maxA.LengthSquared() + maxB.LengthSquared()))
        return false;

    const auto inA = [&](const Vector3& v) {
        return Vector3(Dot(v, placementA[0]), Dot(v, placementA[1]), Dot(v, placementA[2]));
    };
    const BoxPair pair{0.5f * (maxA - minA),
                       0.5f * (maxB - minB),
                       inA(toB),
                       {inA(placementB[0]), inA(placementB[1]), inA(placementB[2])}};

    Penetration least{kAnyDirection, std::numeric_limits<float>::max()};
    const auto overlaps = [&least](float depth, const Vector3& normal) {
        if (depth < least.depth)
            least = {normal, depth};
        return depth >= 0.0f;
    };
    for (const int axis : kAxes) {
        if (!overlaps(pair.OverlapAlong(Matrix4::MIDENTITY.Axis(axis)), placementA.Axis(axis)))
            return false;
    }
    for (const int axis : kAxes) {
        const Vector3& edge = pair.axesB[axis];
        const float overlap = Dot(pair.halfA, Abs(edge)) + pair.halfB[axis] - std::abs(Dot(pair.centreB, edge));
        if (!overlaps(overlap, placementB.Axis(axis)))
            return false;
    }
    if (EdgesSeparate(pair))
        return false;

    if (least.normal.x * toB.x + least.normal.z * toB.z > 0.0f)
        least.normal = -least.normal;
    if (out)
        *out = least;
    return true;
}

bool Math3D::CylinderCylinderIntersect(const Vector3& centreA, const Vector3& upA, float radiusA, float heightA,
                                       const Vector3& centreB, const Vector3& upB, float radiusB, float heightB)
{
    if (!SphereSphereIntersect(centreA, radiusA + heightA + radiusB + heightB, centreB, 0.0f))
        return false;

    const float reach = radiusA + radiusB;
    const Vector3 apart = centreA - centreB;
    if (IsNearlyUnit(upA.y) && IsNearlyUnit(upB.y)) {
        const float lowA = centreA.y - 0.5f * heightA, highA = centreA.y + 0.5f * heightA;
        const float lowB = centreB.y - 0.5f * heightB, highB = centreB.y + 0.5f * heightB;
        return !(highA < lowB || highB < lowA) && apart.x * apart.x + apart.z * apart.z <= reach * reach;
    }
    if (IsNearlyUnit(Dot(upA, upB))) {
        const float along = Dot(apart, upA);
        return std::abs(along) <= 0.5f * (heightA + heightB) && apart.DistanceSquared(along * upA) <= reach * reach;
    }

    const Vector3 axisA = heightA * upA;
    const Vector3 axisB = heightB * upB;
    return SegmentDistanceSquared(centreA - 0.5f * axisA, axisA, centreB - 0.5f * axisB, axisB) <= reach * reach;
}
