#pragma once

#include "engine/services/collision/FaceInfo.h"
#include "platform/util/math/Matrix4.h"
#include "platform/util/math/Ray.h"

struct IBSP_TREE;

/// Tests rays and moving shapes against one tree. While it has none, the tests answer false and write nothing.
///
/// Each finds where the ray first enters solid space, and the plane through which it does. One that starts inside hits
/// at its start distance. A miss leaves twice the ray's length as the result distance.
class GBSPCollision {
public:
    /// What a sweep that hits nothing leaves in the x of its plane.
    static constexpr float kNothingHit = 123.0f;

    /// Binds the tree if it is complete, and otherwise none. The tree must not move while it is bound.
    void setBSPTree(const IBSP_TREE* tree);
    void reset() { m_tree = nullptr; }
    const IBSP_TREE* GetTree() const { return m_tree; }

    /// `info` is zeroed when the ray meets no face strictly inside its edges.
    bool RayTest(Ray& ray, Vector* plane, ICOL_FACE_INFO* info) const;

    // A sweep pushes each plane out by the shape's reach along its normal. That is exact against a face, and errs
    // towards a hit beside an edge.
    bool SphereSweepTest(Ray& ray, float radius, Vector& plane) const;
    bool CylinderSweepTest(Ray& ray, const Vector3& axis, float radius, float halfHeight, Vector& plane) const;
    bool CubeSweepTest(Ray& ray, const Matrix4& box, const Vector3& halfSize, Vector& plane) const;

private:
    const IBSP_TREE* m_tree = nullptr;
};

inline GBSPCollision gBSPCollision;
