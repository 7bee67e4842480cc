#include "engine/objects/physical/GDamage.h"

#include "engine/core/transform/GTransform.h"
#include "engine/objects/physical/GDestructible.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Ray.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// By distance, nearest first. Entries at one distance come in no particular order.
void QuickSortInc(DamageCollision* table, int32_t count)
{
    std::ranges::sort(table, table + count, {}, &DamageCollision::distance);
}

/// What a path crosses, nearest first.
class Collisions {
public:
    explicit Collisions(Ray path)
    {
        AddVolumes(path);
        if (IMidLayer::connectToCollisionMan().RayCollided(path, m_surface))
            Add({.distance = path.resultDistance, .isWorld = true});
        QuickSortInc(m_entries, m_count);
    }

    const DamageCollision* begin() const { return m_entries; }
    const DamageCollision* end() const { return m_entries + m_count; }
    const Vector3& WorldNormal() const { return m_surface; }

private:
    void AddVolumes(Ray& path)
    {
        GObject* candidates[DamageCollision::kMaxPerUpdate];
        int32_t count = 0;
        if (const GOcttree* tree = IMidLayer::connectToCollisionMan().GetCurrentOcttree())
            tree->FindUniqueObjects(path, candidates, count, GSetType::Destructible, true);
        for (GObject* candidate : std::span(candidates, count)) {
            AddIfHit(path, *candidate);
            for (GObject* child : candidate->GetChildren())
                AddIfHit(path, *child);
        }
    }

    void AddIfHit(Ray& path, GObject& object)
    {
        const GFn_Volume volume(object);
        if (volume && volume.ReceivesDamage() && IMidLayer::connectToCollisionMan().RayVolumeTest(path, volume, object))
            Add({.volume = &object, .distance = path.resultDistance});
    }

    /// A hit at a NaN distance would leave the sort without an order and put the shot nowhere.
    void Add(const DamageCollision& collision)
    {
        if (m_count < DamageCollision::kMaxPerUpdate && !std::isnan(collision.distance))
            m_entries[m_count++] = collision;
    }

    DamageCollision m_entries[DamageCollision::kMaxPerUpdate];
    int32_t m_count = 0;
    Vector m_surface{};
};

// SetPos places a transform in its parent's frame: a world point given as it stands would put a carried shot off by
// its carrier's place.
void MoveTo(GFn_Transform& transform, const Vector3& worldPoint)
{
    const GFn_Transform parent = GFn_Transform::Nearest(transform.Object().GetParent());
    transform.SetPos(parent ? parent.getInverseTransform().TransformPoint(worldPoint) : worldPoint);
}

void GDamage_Register(GObject& object, GDataSet& set)
{
    GFn_Damage(object, set).Register();
}

void GDamage_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Damage(object, set).Update();
}

}  // namespace

const GDataSetCallbacks GDamage::m_callbacks = {
    .Register = GDamage_Register,
    .Update = GDamage_Update,
    .GetPriority = GFn_Damage::GetPriority,
};

void GFn_Damage::Register()
{
    Bind("dAmnt", Data().amount);
    Object().RegisterBehavior("dOnHit");
}

void GFn_Damage::Update()
{
    GFn_Transform transform(Object());
    if (!transform)
        return;
    // A fresh set's last position is the origin, and only its x and y are looked at: a shot that moves along the
    // line x = y = 0 never casts.
    const Vector3 position = transform.GetWorldPos();
    const Vector3 start = std::exchange(Data().lastPosition, position);
    if ((start.x == 0.0f && start.y == 0.0f) || start == position)
        return;

    // The behaviours find the shot where it hit, and it is put back afterwards.
    const GObjectRef self = &Object();
    const Vector3 localPosition = transform.GetOrientation(GSpace::Local).Position();
    const Vector3 forward = transform.GetAt();

    const Ray path = Ray::Between(start, position);
    const Collisions collisions(path);
    for (const DamageCollision& collision : collisions) {
        MoveTo(transform, path.PointAt(collision.distance));
        if (collision.isWorld) {
            HitWorld(collisions.WorldNormal());
            break;
        }
        if (collision.volume && ApplyDamage(*collision.volume) <= 0)
            break;
    }

    if (GFn_Transform shot{self.Get()}) {
        shot.GetAt() = forward;
        shot.SetPos(localPosition);
    }
}

int32_t GFn_Damage::ApplyDamage(GObject& hit) const
{
    constexpr int32_t kFliesOn = 1;
    constexpr int32_t kStops = 0;
    const GFn_Destructible target = GFn_Destructible::Nearest(hit.GetParent());
    if (!target)
        return kFliesOn;
    const GObjectRef self = &Object();
    const GObjectRef victim = &target.Object();
    const GObjectRef volume = &hit;

    target.Data().pendingDamage = {};
    Object().ExecuteBehavior("dOnHit", victim);
    if (!victim)
        return self ? kFliesOn : kStops;
    target.MarkChanged(false);
    if (!target.Survives("OnTkDmg", volume))
        return self ? kFliesOn : kStops;

    // In doubles, so that no amounts overflow.
    double hitPoints = target.GetCurHitPoints();
    int32_t result = kFliesOn;
    if (const GFn_Destructible shot{self.Get()}) {
        shot.SetCurHitPoints(Saturate(shot.GetCurHitPoints() - hitPoints));
        shot.MarkChanged();
        result = shot.GetCurHitPoints();
    }
    for (const std::optional<int32_t>& amount : target.Data().pendingDamage)
        hitPoints -= amount.value_or(0);
    target.SetCurHitPoints(Saturate(hitPoints));
    target.MarkChanged();

    victim->ExecuteBehavior("OnDmgAp", volume);
    return self ? result : kStops;
}

void GFn_Damage::HitWorld(const Vector3& normal) const
{
    GFn_Transform(Object()).GetAt() = normal;
    if (const GFn_Destructible shot{Object()}) {
        shot.SetCurHitPoints(0);
        Object().ExecuteBehavior("OnDest", IMidLayer::connectToCollisionMan().GetSourceCollisionObject());
    }
}
