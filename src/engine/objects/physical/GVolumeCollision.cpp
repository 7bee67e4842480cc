// How a volume meets another one, and the world.

#include "engine/core/transform/GTransform.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "platform/util/math/Math3D.h"
#include "platform/util/math/Ray.h"

#include <cmath>

namespace {

constexpr float kLeastDepth = 0.001f;    // a slighter overlap is left as it is
constexpr float kLeastMotion = 0.0001f;  // in one update; below this a volume stands still
constexpr float kPushFactor = 1.001f;    // leaves a small gap
constexpr int kSweepPasses = 3;

/// A volume as it stands in the world.
struct Solid {
    Solid(GVolumeShape shape, const GFn_Transform& transform)
        : shape(shape), transform(transform), placement(transform.GetOrientation_Final()), size(transform.GetScale())
    {}

    const Vector3& Centre() const { return placement.Position(); }
    Vector3 HalfSize() const { return 0.5f * size; }
    float Radius() const { return size.x; }
    float Height() const { return size.y; }

    GVolumeShape shape;
    GFn_Transform transform;
    Matrix4 placement;
    Vector3 size;
};

/// `out` moves the sphere.
bool SphereMeets(const Solid& sphere, const Solid& other, Penetration* out)
{
    const auto isWithin = [&](float radius, Penetration* penetration = nullptr) {
        return Math3D::SphereSphereIntersect(sphere.Centre(), sphere.Radius(), other.Centre(), radius, penetration);
    };
    switch (other.shape) {
    case GVolumeShape::Sphere:
        return isWithin(other.Radius(), out);
    case GVolumeShape::Box:
        return isWithin(0.5f * (other.size.x + other.size.y + other.size.z)) &&
               Math3D::SphereOBBoxIntersect(-other.HalfSize(), other.HalfSize(), other.placement,
                                            other.transform.getInverseTransform(), sphere.Centre(), sphere.Radius(),
                                            out);
    case GVolumeShape::Cylinder:
        return isWithin(other.Radius() + 0.5f * other.Height()) &&
               Math3D::SphereCylinderIntersect(other.Radius(), other.Height(), other.placement,
                                               other.transform.getInverseTransform(), sphere.Centre(), sphere.Radius(),
                                               out);
    default:
        return false;
    }
}

/// For the pairs that can be pushed apart. `out` moves `a`.
bool Meets(const Solid& a, const Solid& b, Penetration* out)
{
    if (a.shape == GVolumeShape::Sphere)
        return SphereMeets(a, b, out);
    if (b.shape == GVolumeShape::Sphere) {
        const bool met = SphereMeets(b, a, out);
        if (met && out)
            out->normal = -out->normal;
        return met;
    }
    return a.shape == GVolumeShape::Box && b.shape == GVolumeShape::Box &&
           Math3D::OBBoxOBBoxIntersect(-a.HalfSize(), a.HalfSize(), a.placement, -b.HalfSize(), b.HalfSize(),
                                       b.placement, out);
}

// Scenes are tuned to these weights: to the short pi, and to a cylinder that weighs as a box when it runs the test.
float WeightOf(const Solid& solid, bool runsTheTest)
{
    constexpr float kPi = 3.141f;
    const float radiusSquared = solid.Radius() * solid.Radius();
    if (solid.shape == GVolumeShape::Sphere)
        return 2.0f * kPi * radiusSquared;
    if (solid.shape == GVolumeShape::Cylinder && !runsTheTest)
        return kPi * radiusSquared * solid.Height();
    return solid.size.x * solid.size.y * solid.size.z;
}

/// Each axis loses its parts along the earlier ones, all measured on the axis as it was.
void Orthonormalize(Matrix4& matrix)
{
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 original = matrix.Axis(axis);
        for (int earlier = 0; earlier < axis; ++earlier)
            matrix.Axis(axis) -= Dot(original, matrix.Axis(earlier)) * matrix.Axis(earlier);
        matrix.Axis(axis).Normalize();
    }
}

bool SweepHits(const Solid& solid, Ray& path, Vector& surface)
{
    ICollisionMan& world = IMidLayer::connectToCollisionMan();
    switch (solid.shape) {
    case GVolumeShape::Sphere:
        return world.SphereSweepCollided(solid.Radius(), path, surface);
    case GVolumeShape::Box:
        return world.CubeSweepCollided(path, solid.placement, solid.HalfSize(), surface);
    case GVolumeShape::Cylinder:
        // The full height where half is asked for: scenes stand their cylinders that far above the floor.
        return world.CylinderSweepCollided(solid.transform.GetUp(), solid.Radius(), solid.Height(), path, surface);
    default:
        return false;
    }
}

/// Takes out of the rest of the path what goes into the first surface; or gives `retreat`, if there is one. The
/// surface's normal goes into `contact`.
Vector3 SlidingPush(const Solid& solid, Ray path, const Vector3* retreat, Vector3& contact)
{
    const float length = path.length;
    Vector surface;
    if (!SweepHits(solid, path, surface))
        return Vector3::ZERO;
    contact = surface;
    return retreat ? *retreat : -Dot((length - path.resultDistance) * path.direction, surface) * surface;
}

/// Lifts the corners of a box out of the world one by one; or gives `retreat`, if there is one and a corner is deep.
/// The normal of each surface that a corner meets goes into `contact`.
Vector3 CornerPush(const Solid& box, const Vector3& centre, const Vector3* retreat, Vector3& contact)
{
    constexpr Vector3 kCorners[] = {{1, -1, 1}, {-1, -1, 1}, {1, -1, -1}, {-1, -1, -1},
                                    {1, 1, 1},  {-1, 1, 1},  {1, 1, -1},  {-1, 1, -1}};
    const Vector3 half = box.HalfSize();
    const float reach = half.Length();

    Vector3 push{};
    for (const Vector3& signs : kCorners) {
        const Vector3 corner = box.placement.TransformDirection({signs.x * half.x, signs.y * half.y, signs.z * half.z});
        Vector3 direction = corner;
        direction /= reach;
        Ray probe = Ray::From(centre + push, direction, reach);
        Vector surface;
        if (!IMidLayer::connectToCollisionMan().RayCollided(probe, surface))
            continue;
        contact = surface;
        const float depth = reach - probe.resultDistance;
        if (retreat && std::abs(depth) > kLeastDepth)
            return *retreat;
        if (const float facing = -Dot(probe.direction, surface); facing > 0.0f)
            push += surface * facing * depth;
    }
    return push;
}

}  // namespace

bool GFn_Volume::isIntersectedWith(const GFn_Volume& other, bool resolve) const
{
    const GFn_Transform mine(Object());
    const GFn_Transform theirs(other.Object());
    if (!mine || !theirs || !other.IsAwake())
        return false;

    const Solid a(getType(), mine);
    const Solid b(other.getType(), theirs);
    if (a.shape == GVolumeShape::Cylinder && b.shape == GVolumeShape::Cylinder)
        return Math3D::CylinderCylinderIntersect(a.Centre(), mine.GetUp(), a.Radius(), a.Height(), b.Centre(),
                                                 theirs.GetUp(), b.Radius(), b.Height());
    if (!resolve)
        return Meets(a, b, nullptr);

    Penetration overlap;
    if (!Meets(a, b, &overlap) || overlap.depth < kLeastDepth)
        return false;

    const Vector3 push = overlap.normal * overlap.depth;
    if (!other.Data().responds) {
        ResolveCollision(push, &other.Object());
        return true;
    }

    // Two volumes without weight would share by 0 / 0: then each takes half.
    const float myWeight = WeightOf(a, true);
    const float theirWeight = WeightOf(b, false);
    const float total = myWeight + theirWeight;
    const auto share = [total](const Vector3& v, float weight) {
        return total != 0.0f ? Vector3(v.x * weight / total, v.y * weight / total, v.z * weight / total) : 0.5f * v;
    };
    other.ResolveCollision(share(-push, myWeight), &Object());
    ResolveCollision(share(push, theirWeight), &other.Object());
    return true;
}

void GFn_Volume::ResolveCollision(const Vector3& push, GObject* other) const
{
    GVolume& volume = Data();
    if (GVolumeContact& contact = volume.contacts[volume.nextContact]; contact.time < volume.updateTime) {
        contact = {push, volume.updateTime, other};
        volume.nextContact = (volume.nextContact + 1) % GVolume::kContactCount;
    }

    GFn_Transform target = GFn_Transform::Nearest(Object().GetParent());
    if (!target)
        target = GFn_Transform(Object());
    if (!target)
        return;

    Vector3 localPush = push;
    if (const GFn_Transform frame{target.Object().GetParent()})
        localPush = frame.getInverseTransform().TransformDirection(push).Normalized() * push.Length();
    Matrix4 local = target.GetOrientation(GSpace::Local);
    local.Position() += kPushFactor * localPush;
    target.SetOrientation(local);
}

bool GFn_Volume::WorldCollision() const
{
    const GFn_Transform transform(Object());
    if (!transform)
        return false;
    Solid solid(getType(), transform);
    if (solid.shape == GVolumeShape::Box)
        Orthonormalize(solid.placement);

    const Vector3 start = Data().lastPosition;
    Vector3 end = solid.Centre();
    bool hit = true;
    bool still = false;
    for (int pass = 1; hit && pass <= kSweepPasses; ++pass) {
        // Being lifted out is no motion: a sweep along it would start inside the world, and undo it.
        const Ray path = Ray::Between(start, end);
        still = still || path.length < kLeastMotion;
        if (still && solid.shape != GVolumeShape::Box)
            return false;

        // What has not slid free by the last pass goes back to where it was.
        const Vector3 wayBack = start - end;
        const Vector3* retreat = pass == kSweepPasses ? &wayBack : nullptr;
        Vector3& contact = Data().lastWorldContact;
        const Vector3 push =
            still ? CornerPush(solid, end, retreat, contact) : SlidingPush(solid, path, retreat, contact);
        hit = push != Vector3::ZERO;
        if (hit) {
            ResolveCollision(push, IMidLayer::connectToCollisionMan().GetSourceCollisionObject());
            end += push;
        }
    }
    Data().lastPosition = end;
    return hit;
}
