// The volume's record and its update. GVolumeCollision.cpp has the geometry.

#include "engine/objects/physical/GVolume.h"

#include "engine/core/transform/GTransform.h"
#include "engine/script/GScript.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/render/GFrustum.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Each round of Collide gets out of one collider, so an overlap left after four rounds waits for
// the next update.
constexpr int kMaxCollisionsPerUpdate = 4;

float BoundingRadius(const Vector3& scale)
{
    return std::max({scale.x, scale.y, scale.z});
}

/// A ball around an object's volume, whatever its shape. No pair test finds a contact between two whose balls are
/// apart. In a crowd that rules out most neighbours from their transforms alone.
class Envelope {
public:
    // Without a transform the ball stays a point at the origin, with a radius of zero.
    explicit Envelope(GObject& object)
    {
        const GFn_Transform transform(object);
        if (!transform)
            return;
        const Vector3 size = transform.GetScale();
        // A mirrored axis has a negative scale, which would shrink the ball if its sign were kept.
        const float x = std::abs(size.x), y = std::abs(size.y), z = std::abs(size.z);
        // Half the sum of a box's sides is never less than its half diagonal. A scale of (1, 1,
        // 10) gives max(2, 6) = 6, and (2, 4, 2) gives max(6, 4) = 6.
        m_radius = std::max(x + y, 0.5f * (x + y + z));  // as far as a cylinder is tested, or a box
        m_centre =
            transform.Data().offsetIsIdentity ? transform.GetWorldPos() : transform.GetOrientation_Final().Position();
    }

    bool Touches(const Envelope& other) const
    {
        // Comparing squares spares a square root for each neighbour. Balls that just touch count
        // as touching.
        const float reach = m_radius + other.m_radius;
        return m_centre.DistanceSquared(other.m_centre) <= reach * reach;
    }

private:
    Vector3 m_centre{};
    float m_radius = 0.0f;
};

/// The thing that a volume's object shapes: its parent if that has a transform, else the object itself.
GObject* Promote(GObject* object)
{
    // A null object comes back as null, which is how the sight behaviors pass no second object to
    // their scripts.
    GObject* parent = object ? object->GetParent() : nullptr;
    return GFn_Transform(parent) ? parent : object;
}

void GVolume_Register(GObject& object, GDataSet& set)
{
    GFn_Volume(object, set).Register();
}

void GVolume_Update(GObject& object, GDataSet& set, float, SEngineTime time, bool)
{
    GFn_Volume(object, set).Update(time);
}

void GVolume_Destroy(GObject& object, GDataSet& set)
{
    GFn_Volume(object, set).Data().membership.Destroy(&object);
}

}  // namespace

const GDataSetCallbacks GVolume::m_callbacks = {
    .Register = GVolume_Register,
    .Update = GVolume_Update,
    .GetPriority = GFn_Volume::GetPriority,
    .Destroy = GVolume_Destroy,
};

void GFn_Volume::Register()
{
    GVolume& volume = Data();
    volume.membership.Init();
    // Only the shape and the collider flag keep their index, because TakeChanges asks whether they
    // changed. The other values are simply read from the record when needed.
    volume.shapeIndex = Bind("vType", volume.shape);
    volume.colliderIndex = Bind("vColl", volume.collider);
    Bind("vRColl", volume.responds);
    Bind("vZuziro", volume.detectsPiercers);
    Bind("vPircer", volume.piercer);
    Bind("vDamage", volume.receivesDamage);
    Bind("vCVisi", volume.checksVisibility);
    for (const char* name : {"vEnter", "vExit", "vZuziro", "vOnCol", "v1stVis", "vEntVis", "vExtVis", "vIsVis"})
        Object().RegisterBehavior(name);
}

void GFn_Volume::Update(SEngineTime time)
{
    // Stored before anything else, since the fitting and TakeChanges both read it from the record.
    Data().updateTime = time;
    FitToOcttree();
    TakeChanges();
    LinkAxes();

    const GObject* parent = Object().GetParent();
    const bool collides = Data().responds && parent;
    // Such a parent skips piercers, the world sweep and sight as well. The position is still
    // remembered, so that a later sweep does not start from before the pause.
    if (collides && parent->HasFlag(GObjectFlag::NoRootMotion)) {
        RememberPosition();
        return;
    }

    // Both Collide and DetectPiercers walk this list, so it is built once ahead of them.
    if (collides || Data().detectsPiercers)
        Data().membership.BuildUniqueList();
    // False means that a script has removed this volume, so its record must not be touched any
    // further.
    if (collides && !Collide())
        return;
    if (Data().detectsPiercers && !DetectPiercers())
        return;

    // The sweep comes after the pushes, so it also covers the way that they moved the object. A
    // volume that does not respond just keeps its starting point current.
    if (Data().responds)
        WorldCollision();
    else
        RememberPosition();

    if (ShouldCheckVisibility())
        RunSightBehaviors();
}

bool GFn_Volume::IsAwake() const
{
    const GObject* parent = Object().GetParent();
    return Object().IsActive() && (!parent || parent->IsActive());
}

bool GFn_Volume::IsPiercing(const GObject* other) const
{
    // Null entries are skipped, so asking about a null object never finds a match.
    for (const GObject* piercer : Data().pierced) {
        if (piercer && piercer == other)
            return true;
    }
    return false;
}

void GFn_Volume::getBoundingBox(Vector3& min, Vector3& max) const
{
    // At a scale of (3, 4, 3) these extents make a box of 3 by 4 by 3, but a cylinder of radius 3
    // and height 4.
    switch (getType()) {
    case GVolumeShape::Sphere:
        max = {1.0f, 1.0f, 1.0f};
        break;
    case GVolumeShape::Box:
        max = {0.5f, 0.5f, 0.5f};
        break;
    case GVolumeShape::Cylinder:
        max = {1.0f, 0.5f, 1.0f};
        break;
    default:
        return;
    }
    min = -max;
}

bool GFn_Volume::IsInFrustum(const GFrustum& frustum) const
{
    const GFn_Transform transform(Object());
    return transform &&
           IsInFrustum(frustum, transform.GetOrientation_Final(GSpace::World, GScale::Apply), transform.GetScale());
}

bool GFn_Volume::IsInFrustum(const GFrustum& frustum, const Matrix4& placement, const Vector3& scale) const
{
    if (getType() == GVolumeShape::Sphere)
        return frustum.sphereInFrustum(placement.Position(), BoundingRadius(scale));
    if (getType() != GVolumeShape::Box && getType() != GVolumeShape::Cylinder)
        return false;

    Vector3 min{}, max{};
    getBoundingBox(min, max);
    // The extents are those of the unscaled shape, and the placement brings the scale; scaling
    // them here too would apply it twice. A cylinder is tested as the box around it.
    return frustum.obbInFrustum(min, max, placement);
}

void GFn_Volume::RememberPosition() const
{
    if (const GFn_Transform transform{Object()})
        Data().lastPosition = transform.GetOrientation_Final().Position();
}

// A volume under another one is a detail of it, found through its parent. And a record has room for the leaves of one
// object only, so those that share it stay out as well.
void GFn_Volume::FitToOcttree() const
{
    GVolume& volume = Data();
    if (!(volume.collider || volume.detectsPiercers || volume.piercer) || GFn_Volume(Object().GetParent()) ||
        volume.owner != &Object())
        return;

    const GFn_Transform transform(Object());
    GOcttree* tree = IMidLayer::connectToCollisionMan().GetCurrentOcttree();
    if (!transform || !tree)
        return;

    GOcttree_Helper& membership = volume.membership;
    // A volume that stands still in the same tree keeps its leaves. A different current tree
    // forces a new fitting even if the transform has not changed.
    if (membership.GetID() != tree->GetID() || membership.NeedsFitting(transform.GetTimeLastChanged())) {
        membership.BindToTree(*tree);
        membership.FitToTree(&Object(), volume.updateTime, transform.GetOrientation_Final().Position(),
                             BoundingRadius(transform.GetScale()));
    }
}

void GFn_Volume::TakeChanges() const
{
    GVolume& volume = Data();
    TakeChanged(volume.shapeIndex);
    const bool becameCollider = TakeChanged(volume.colliderIndex) && volume.collider;
    // The place is taken before the mark is cleared, so the clearing update restarts the sweep
    // too. With a mark of 5.0, updates at 5.0 and 5.1 both take the place, the latter clears the
    // mark, and one at 5.2 no longer does.
    if (becameCollider || volume.restartSweepAfter)
        RememberPosition();
    if (volume.restartSweepAfter && volume.updateTime > *volume.restartSweepAfter)
        volume.restartSweepAfter.reset();
}

void GFn_Volume::LinkAxes() const
{
    // A sphere has a single radius, so its axes scale together; a box or a cylinder frees them. No
    // shape, or a number outside the enum, leaves the transform as it is.
    const GVolumeShape shape = getType();
    if (GFn_Transform transform{Object()};
        transform && shape >= GVolumeShape::Sphere && shape <= GVolumeShape::Cylinder)
        transform.linkAxisScaling(shape == GVolumeShape::Sphere);
}

// A script may spawn and so move the list, which is why it is walked by index. Null after the last.
GObject* GFn_Volume::Neighbour(int32_t index) const
{
    const GOcttree_Helper::Objects& neighbours = Data().membership.GetNeighbours();
    return neighbours.IsInUse(index) ? *neighbours.GetAt(index) : nullptr;
}

GObject* GFn_Volume::PushOutOfNextCollider() const
{
    const Envelope envelope(Object());
    for (GObject* object : Data().membership.GetNeighbours()) {
        if (!envelope.Touches(Envelope(*object)))
            continue;
        const GFn_Volume other(object);
        // The overlap test stands last because it moves this object. The search ends at the first
        // hit, as the envelope is then out of date; the next call starts over with a fresh one.
        if (object != &Object() && other && other.IsCollider() && isIntersectedWith(other, true))
            return object;
    }
    return nullptr;
}

bool GFn_Volume::Collide() const
{
    // Held as references, because the scripts run below may destroy either object.
    const GObjectRef self = &Object();
    for (int collisions = 0; collisions < kMaxCollisionsPerUpdate; ++collisions) {
        const GObjectRef collider = PushOutOfNextCollider();
        if (!collider)
            break;
        if (!_ExecuteScript("vOnCol", collider))
            return false;
        // The other side hears of the collision only if it responds itself.
        if (const GFn_Volume other{collider.Get()}; other && other.Data().responds)
            other._ExecuteScript("vOnCol", self);
        // The other object's script may have removed this volume, and its own answer tells only
        // about the other one.
        if (!GFn_Volume(self.Get()))
            return false;
    }
    return true;
}

bool GFn_Volume::DetectPiercers() const
{
    // Piercers that have lost their volume are dropped without a "vExit".
    Data().pierced.RemoveIf([](GObject* piercer) { return !GFn_Volume(piercer); });

    Envelope envelope(Object());
    for (int32_t index = 0; GObject* object = Neighbour(index); ++index) {
        // A listed piercer goes on even when the balls are apart, since TrackPiercer has yet to
        // run its "vExit".
        if (!envelope.Touches(Envelope(*object)) && (Data().pierced.IsEmpty() || !IsPiercing(object)))
            continue;
        const GFn_Volume other(object);
        if (object == &Object() || !other || !other.Data().piercer)
            continue;
        if (!TrackPiercer(other))
            return false;
        envelope = Envelope(Object());  // A script may have moved it.
    }
    return true;
}

bool GFn_Volume::TrackPiercer(const GFn_Volume& other) const
{
    const GObjectRef piercer = &other.Object();
    const bool listed = IsPiercing(piercer);
    if (isIntersectedWith(other, false)) {
        // The list holds eight. A ninth piercer gets "vZuziro" on each update that finds it
        // inside, but neither "vEnter" nor "vExit".
        if (!listed && !Data().pierced.IsFull()) {
            if (!_ExecuteScript("vEnter", piercer))
                return false;
            // Listed only after "vEnter" has run and left the volume in place, so during that
            // script IsPiercing still answers false. During "vExit" it still answers true.
            Data().pierced.Append(piercer);
        }
        return _ExecuteScript("vZuziro", piercer);
    }
    if (listed) {
        if (!_ExecuteScript("vExit", piercer))
            return false;
        Data().pierced.RemoveIf([&piercer](GObject* entry) { return entry == piercer; });
    }
    return true;
}

void GFn_Volume::RunSightBehaviors() const
{
    // Entering is tested first because a volume that enters is also in sight, and would otherwise
    // run "vIsVis" instead.
    if (IsEnteringSight()) {
        // The first time, the exchange yields false and "v1stVis" runs, followed by "vEntVis" if
        // the volume survives. Later the exchange yields true and "v1stVis" is passed over.
        if (std::exchange(Data().everSeen, true) || _ExecuteScript("v1stVis", nullptr))
            _ExecuteScript("vEntVis", nullptr);
    } else if (IsInSight()) {
        _ExecuteScript("vIsVis", nullptr);
    } else if (IsExitingSight()) {
        _ExecuteScript("vExtVis", nullptr);
    }
}

bool GFn_Volume::_ExecuteScript(std::string_view behavior, GObject* other) const
{
    const GObjectRef self = &Object();
    if (const GBehavior* bound = Object().GetBehavior(behavior); bound && bound->script)
        bound->script->ExecuteScript(Promote(self), Promote(other));
    // The volume is looked up afresh through the reference, since the script may have destroyed
    // the object or its set. With no script bound, the answer still tells whether the volume is
    // there.
    return GFn_Volume(self.Get()).hasValidDataSet();
}
