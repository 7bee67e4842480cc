#pragma once

#include "platform/util/math/Matrix4.h"

#include <optional>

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
};
