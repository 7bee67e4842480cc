#pragma once

#include "platform/util/math/Matrix4.h"

#include <array>

class GPoly_LineSet;

/// What a camera can see: six planes that face inwards. It is plain data, and one that was never built sees all.
///
/// The tests answer false only for a shape that lies wholly behind one of the planes.
class GFrustum {
public:
    struct Plane {
        /// The plane through three points, facing the side from which they run counter-clockwise. Points in a line give
        /// one that rejects nothing.
        static Plane Through(const Vector3& a, const Vector3& b, const Vector3& c);

        float DistanceTo(const Vector3& point) const { return Dot(normal, point) + d; }

        Vector3 normal{};
        float d = 0.0f;
    };

    enum Side { kNear, kFar, kLeft, kRight, kTop, kBottom, kSideCount };

    /// Top left, top right, bottom right and bottom left: first the near ones, then the far ones.
    using Corners = std::array<Vector3, 8>;
    using Quad = std::array<Vector3, 4>;

    /// The width and the height are the near rectangle's.
    void initByLength(float nearZ, float farZ, float width, float height);
    /// `degrees` is half the horizontal opening, and `ratio` the width over the height.
    void initByAngleRatio(float nearZ, float farZ, float degrees, float ratio);

    /// Both place the volume at a camera's world matrix, looking along its -Z.
    void buildFrustumPlanes(const Matrix4& camera);
    void buildFrustumPlanes_Ortho(const Matrix4& camera);
    void buildFrustumPlanes(const Corners& corners);

    [[nodiscard]] GFrustum MovedBy(const Vector3& offset) const;

    const Plane& GetPlane(Side side) const { return m_planes[side]; }
    const Corners& GetCorners() const { return m_corners; }

    bool pointInFrustum(const Vector3& point) const;
    bool sphereInFrustum(const Vector3& centre, float radius) const;
    bool aabbInFrustum(const Vector3& min, const Vector3& max) const;
    /// For a box that `placement` puts into the world.
    bool obbInFrustum(const Vector3& min, const Vector3& max, const Matrix4& placement) const;

    /// Whether an opening, such as a portal, may be visible from the eye on, however far away. If so, `narrowed`
    /// becomes this frustum with each side that the opening lies wholly within drawn in to its edge, and `lines` shows
    /// those.
    bool quadInFrustum(const Quad& corners, const Vector3& normal, const Matrix4& camera, GFrustum* narrowed = nullptr,
                       GPoly_LineSet* lines = nullptr) const;

private:
    void Build(const Matrix4& camera, float farScale);
    int CountInside(Side side, const Quad& corners) const;

    float m_near = 0.0f;
    float m_far = 0.0f;
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    std::array<Plane, kSideCount> m_planes{};
    Corners m_corners{};
};
