#pragma once

#include "platform/util/math/Matrix4.h"

#include <optional>

/// How to part two shapes that overlap: move one of them by `depth` along the unit `normal`.
struct Penetration {
    Vector3 normal;
    float depth;
};

/// Operations on vectors, boxes and planes. Each `out` may also be an input, and the w of a Vector is left alone.
class Math3D {
public:
    static constexpr void VectorAdd(Vector3& out, const Vector3& a, const Vector3& b) { out.Set(a + b); }
    static constexpr void VectorSubtract(Vector3& out, const Vector3& a, const Vector3& b) { out.Set(a - b); }
    static constexpr void VectorScale(Vector3& out, const Vector3& v, float s) { out.Set(v * s); }
    static constexpr void VectorCross(Vector3& out, const Vector3& a, const Vector3& b) { out.Set(Cross(a, b)); }
    static constexpr float VectorDot(const Vector3& a, const Vector3& b) { return Dot(a, b); }
    static constexpr void VectorLerp(Vector3& out, const Vector3& a, const Vector3& b, float t)
    {
        out.Set(&a == &b ? a : (b - a) * t + a);
    }

    /// `elevation` is the angle above the x-z plane, `azimuth` the angle in it from x towards z; both in radians.
    static void SphericalToWorld(Vector3& out, float radius, float elevation, float azimuth);

    /// False if any component is NaN.
    static constexpr bool IsNumber(const Vector3& v) { return v.x == v.x && v.y == v.y && v.z == v.z; }

    /// The pose whose Y axis is the unit vector `up`, and whose Z axis is as near to `at` as that allows.
    static Matrix4 PoseFromUpAt(const Vector3& up, const Vector3& at, const Vector3& position);

    /// How far a point lies in front of a plane that has its offset in w.
    static constexpr float PlaneDistance(const Vector& plane, const Vector3& point)
    {
        return Dot(plane, point) + plane.w;
    }

    struct BoxEntry {
        float fraction;  ///< Of the segment.
        int axis;        ///< Across the face.
    };

    /// Where the segment from `origin` to `origin + reach` enters a box, bounds included. From inside: {0, 0}.
    static std::optional<BoxEntry> SegmentEntersAABox(const Vector3& origin, const Vector3& reach, const Vector3& min,
                                                      const Vector3& max);

    /// The least value of normal . p + d over a box: above 0 when all of it lies on the plane's positive side.
    static float AABoxPlaneDistance(const Vector3& min, const Vector3& max, const Vector3& normal, float d);

    /// The same for a box that `placement` puts into the plane's space.
    static float BoxPlaneDistance(const Vector3& min, const Vector3& max, const Matrix4& placement,
                                  const Vector3& normal, float d);

    // Whether two solids overlap. A box or a cylinder is given in its own frame, with the unscaled `placement` that
    // puts it into the world; `inverse` undoes that. Heights are full heights.

    /// Touching does not count. `out` moves A.
    static bool SphereSphereIntersect(const Vector3& centreA, float radiusA, const Vector3& centreB, float radiusB,
                                      Penetration* out = nullptr);

    /// Touching counts. `out` moves the sphere.
    static bool SphereOBBoxIntersect(const Vector3& min, const Vector3& max, const Matrix4& placement,
                                     const Matrix4& inverse, const Vector3& centre, float radius,
                                     Penetration* out = nullptr);

    /// The cylinder stands along its Y axis. `out` moves the sphere; without it, the rims count as square.
    static bool SphereCylinderIntersect(float cylinderRadius, float height, const Matrix4& placement,
                                        const Matrix4& inverse, const Vector3& centre, float radius,
                                        Penetration* out = nullptr);

    /// Misses boxes that overlap only near their ends. `out` moves A along an axis of one of them: away from B as seen
    /// from above, so a vertical axis is taken as it is, whichever box is on top.
    static bool OBBoxOBBoxIntersect(const Vector3& minA, const Vector3& maxA, const Matrix4& placementA,
                                    const Vector3& minB, const Vector3& maxB, const Matrix4& placementB,
                                    Penetration* out = nullptr);

    /// Exact for parallel cylinders; others are taken to have round ends.
    static bool CylinderCylinderIntersect(const Vector3& centreA, const Vector3& upA, float radiusA, float heightA,
                                          const Vector3& centreB, const Vector3& upB, float radiusB, float heightB);
};
