#include "engine/services/collision/GBSPCollision.h"

#include "engine/services/collision/IBSP_TREE.h"
#include "platform/util/math/Math3D.h"

#include <cmath>
#include <optional>

namespace {

using Node = IBSP_TREE::Node;

constexpr int32_t kRoot = 0;
constexpr int32_t kNoPlane = -1;

// Below these cosines a direction counts as running along a plane.
constexpr float kRayParallel = 0.0001f;
constexpr float kSweepParallel = 0.01f;

constexpr float kSweepSlack = 0.00001f;  // lets a shape slide along a face that it touches
constexpr float kBoxAligned = 0.0001f;

/// A distance along the ray. Keeping it as a fraction, whose denominator is positive, leaves one division to a walk.
struct Fraction {
    float Value() const { return numerator / denominator; }

    friend bool operator<(Fraction a, Fraction b) { return a.numerator * b.denominator < b.numerator * a.denominator; }
    friend bool operator<=(Fraction a, Fraction b)
    {
        return a.numerator * b.denominator <= b.numerator * a.denominator;
    }

    float numerator;
    float denominator = 1.0f;
};

/// Where a ray that starts `distance` in front of a plane, and gains `slope` on it with every unit, crosses it.
Fraction Crossing(float distance, float slope)
{
    return slope < 0.0f ? Fraction{distance, -slope} : Fraction{-distance, slope};
}

/// The part of the ray that lies in a node.
struct Segment {
    static Segment Of(const Ray& ray) { return {{ray.startDistance}, {ray.length}, kNoPlane}; }

    Segment Before(Fraction crossing) const { return {start, crossing, entryPlane}; }
    Segment After(Fraction crossing, int32_t plane) const { return {crossing, end, plane}; }

    Fraction start;
    Fraction end;
    int32_t entryPlane;
};

struct Hit {
    Hit(const Node& leaf, const Segment& segment)
        : leaf(&leaf), distance(segment.start), plane(segment.entryPlane == kNoPlane ? leaf.plane : segment.entryPlane)
    {}

    /// A leaf need not have a plane of its own.
    Vector PlaneIn(const IBSP_TREE& tree) const
    {
        return plane >= 0 && plane < std::ssize(tree.planes) ? tree.planes[plane] : Vector::ZERO;
    }

    const Node* leaf;
    Fraction distance;
    int32_t plane;
};

/// Takes the nearer side of each plane first, so the first solid leaf is the hit.
std::optional<Hit> bspCollisionData(const IBSP_TREE& tree, const Ray& ray, int32_t index, Segment segment)
{
    for (;;) {
        const Node& node = tree.nodes[index];
        if (node.kind == Node::Kind::Empty)
            return std::nullopt;
        if (node.kind == Node::Kind::Solid)
            return Hit(node, segment);
        if (node.kind == Node::Kind::PassThrough) {
            index = node.back;
            continue;
        }

        const Vector& plane = tree.planes[node.plane];
        const float distance = Math3D::PlaneDistance(plane, ray.origin);
        const float slope = Dot(plane, ray.direction);
        const Fraction crossing = Crossing(distance, slope);
        const auto child = [&node](bool front) { return front ? node.front : node.back; };

        if (std::abs(slope) < kRayParallel) {
            index = child(distance >= 0.0f);
        } else if (segment.start <= crossing && crossing <= segment.end) {
            if (const auto hit = bspCollisionData(tree, ray, child(distance > 0.0f), segment.Before(crossing)))
                return hit;
            index = child(!(distance > 0.0f));
            segment = segment.After(crossing, node.plane);
        } else {
            // A crossing beyond the end counts as one ahead, even where the segment ends before it starts.
            const bool crossedEarlier =
                crossing.numerator >= 0.0f && crossing < segment.start && !(segment.end < crossing);
            index = child((distance >= 0.0f) != crossedEarlier);
        }
    }
}

/// Solves origin + t direction = a + u (b - a) + w (c - a) by Cramer's rule.
bool checkSingleFace(const IBSP_TREE& tree, const Ray& ray, const IBSP_TREE::Face& face)
{
    const Vector3& a = tree.vertices[face.vertices[0]];
    const Vector3 ab = tree.vertices[face.vertices[1]] - a;
    const Vector3 ac = tree.vertices[face.vertices[2]] - a;
    const Vector3 back = -ray.direction;
    const Vector3 offset = ray.origin - a;

    const float determinant = Dot(back, Cross(ab, ac));
    if (determinant == 0.0f)
        return false;
    const float t = Dot(offset, Cross(ab, ac)) / determinant;
    const float u = Dot(back, Cross(offset, ac)) / determinant;
    const float w = Dot(back, Cross(ab, offset)) / determinant;
    return u > 0.0f && w > 0.0f && u + w < 1.0f && t > 0.0f;
}

ICOL_FACE_INFO checkFaces(const IBSP_TREE& tree, const Ray& ray, const Hit& hit)
{
    for (int32_t index = 0; index < hit.leaf->faceCount; ++index) {
        const IBSP_TREE::Face& face = tree.faces[hit.leaf->firstFace + index];
        if (face.plane == hit.plane && checkSingleFace(tree, ray, face))
            return face.info;
    }
    return {};
}

/// `Reach` tells how far the shape extends from its centre along a plane's normal.
template <class Reach>
struct SweepWalk {
    /// The two sides of a plane overlap by twice the reach, so no hit rules out a nearer one on the other side.
    void bspCollisionShiftingData(int32_t index, const Segment& segment)
    {
        const Node& node = tree.nodes[index];
        switch (node.kind) {
        case Node::Kind::Empty:
            return;
        case Node::Kind::Solid:
            // The first solid leaf counts even when it starts no nearer than twice the length: a sweep of length 0
            // would otherwise answer a hit with no plane of its own, but whatever an earlier test left behind.
            if (!nearest || segment.start < nearest->distance)
                nearest = Hit(node, segment);
            return;
        case Node::Kind::PassThrough:
            return bspCollisionShiftingData(node.back, segment);
        case Node::Kind::Split:
            return Split(node, segment);
        }
    }

    void Split(const Node& node, const Segment& segment)
    {
        const Vector& plane = tree.planes[node.plane];
        const float distance = Math3D::PlaneDistance(plane, ray.origin);
        const float slope = Dot(plane, ray.direction);
        const float extent = reach(plane);

        if (std::abs(slope) < kSweepParallel) {
            if (distance + extent > -kSweepSlack)
                bspCollisionShiftingData(node.front, segment);
            if (distance - extent < -kSweepSlack)
                bspCollisionShiftingData(node.back, segment);
        } else if (slope > 0.0f) {
            Leave(node.back, segment, Crossing(distance - extent, slope));
            Enter(node.front, segment, Crossing(distance + extent, slope), node.plane);
        } else {
            Enter(node.back, segment, Crossing(distance - extent, slope), node.plane);
            Leave(node.front, segment, Crossing(distance + extent, slope));
        }
    }

    void Enter(int32_t child, const Segment& segment, Fraction crossing, int32_t plane)
    {
        if (crossing < segment.end)
            bspCollisionShiftingData(child, segment.start < crossing ? segment.After(crossing, plane) : segment);
    }

    // The side being left keeps the incoming entry plane. Given this node's plane, a leaf would report the last plane
    // crossed on the way down, which for a shape that meets a box from outside is the box's far face: the contact
    // normal would point along the motion, away from the face that was met.
    void Leave(int32_t child, const Segment& segment, Fraction crossing)
    {
        if (segment.start < crossing)
            bspCollisionShiftingData(child, crossing < segment.end ? segment.Before(crossing) : segment);
    }

    const IBSP_TREE& tree;
    const Ray& ray;
    const Reach& reach;
    std::optional<Hit> nearest = {};
};

template <class Reach>
bool Sweep(const IBSP_TREE* tree, Ray& ray, Vector& plane, const Reach& reach)
{
    if (!tree)
        return false;
    ray.resultDistance = 2.0f * ray.length;
    plane.x = GBSPCollision::kNothingHit;

    SweepWalk<Reach> walk{*tree, ray, reach};
    walk.bspCollisionShiftingData(kRoot, Segment::Of(ray));
    if (!walk.nearest)
        return false;
    ray.resultDistance = walk.nearest->distance.Value();
    plane = walk.nearest->PlaneIn(*tree);
    return true;
}

}  // namespace

void GBSPCollision::setBSPTree(const IBSP_TREE* tree)
{
    m_tree = tree && tree->IsComplete() ? tree : nullptr;
}

bool GBSPCollision::RayTest(Ray& ray, Vector* plane, ICOL_FACE_INFO* info) const
{
    if (!m_tree)
        return false;
    const std::optional<Hit> hit = bspCollisionData(*m_tree, ray, kRoot, Segment::Of(ray));
    ray.resultDistance = hit ? hit->distance.Value() : 2.0f * ray.length;
    if (hit && info)
        *info = checkFaces(*m_tree, ray, *hit);
    if (hit && plane)
        *plane = hit->PlaneIn(*m_tree);
    return hit.has_value();
}

bool GBSPCollision::SphereSweepTest(Ray& ray, float radius, Vector& plane) const
{
    return Sweep(m_tree, ray, plane, [radius](const Vector3&) { return radius; });
}

bool GBSPCollision::CylinderSweepTest(Ray& ray, const Vector3& axis, float radius, float halfHeight,
                                      Vector& plane) const
{
    return Sweep(m_tree, ray, plane, [&](const Vector3& normal) {
        const float upright = std::abs(Dot(normal, axis));
        return halfHeight * upright + radius * (1.0f - upright);
    });
}

bool GBSPCollision::CubeSweepTest(Ray& ray, const Matrix4& box, const Vector3& halfSize, Vector& plane) const
{
    return Sweep(m_tree, ray, plane, [&](const Vector3& normal) {
        for (const int axis : {1, 2, 0}) {
            if (std::abs(1.0f - std::abs(Dot(normal, box[axis]))) < kBoxAligned)
                return halfSize[axis];
        }
        Vector3 corner{};
        for (const int axis : {0, 1, 2}) {
            const Vector3 arm = box[axis] * halfSize[axis];
            corner += Dot(arm, normal) > 0.0f ? -arm : arm;
        }
        return std::abs(Dot(corner, normal));
    });
}
