#include "game/actors/GProjectile_BOP.h"

#include "engine/core/GRandom.h"
#include "engine/core/GSceneRoot.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/physical/GDamage.h"
#include "engine/objects/physical/GDestructible.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "game/GameCallbacks.h"
#include "platform/util/math/Math.h"
#include "platform/util/math/Ray.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kAbsorbingFace = 2;  // the kind of world face in which a shot vanishes
constexpr int32_t kFragileID = 9456;   // the "objID" of targets that a shot destroys in passing

constexpr float kScatter = 0.14f;           // of the speed, in a random direction
constexpr float kRestitution = 0.3333f;     // of the speed, kept in a bounce
constexpr float kLeastBounceSpeed = 10.0f;  // for "pBnceB" to run
constexpr float kLeastRayLength = 1e-6f;

bool HasScript(const GObject& object, std::string_view behavior)
{
    const GBehavior* bound = object.GetBehavior(behavior);
    return bound && bound->script;
}

GFn_Volume ColliderOf(GObject& shot)
{
    for (GObject* child : shot.GetChildren()) {
        if (const GFn_Volume volume{child})
            return volume;
    }
    return GFn_Volume(shot);
}

Vector3 RandomDirection()
{
    const float azimuth = GGetRandomFloatFractionRanged(Math::NegPi, Math::Pi);
    const float height = GGetRandomFloatFractionRanged(-1.0f, 1.0f);
    const float level = std::cos(std::asin(height));
    return {level * std::sin(azimuth), height, level * std::cos(azimuth)};
}

/// Probes the world from the corner of the collider's box that is nearest to the surface.
bool TouchesAbsorbingFace(GObject& collider, const Vector3& normal)
{
    constexpr Vector3 kCorners[] = {{1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                                    {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
    constexpr float kProbeLift = 0.1f;
    constexpr float kProbeLength = 1.0f;

    const GFn_Transform transform(collider);
    if (!transform)
        return false;
    const Matrix4 box = transform.GetOrientation_Final();
    const Vector3 half = 0.5f * transform.GetScale();
    const auto place = [&](const Vector3& corner) {
        return box.TransformPoint({corner.x * half.x, corner.y * half.y, corner.z * half.z});
    };
    const Vector3 lowest =
        std::ranges::min(kCorners, {}, [&](const Vector3& corner) { return Dot(place(corner), normal); });

    Ray probe = Ray::From(place(lowest) + kProbeLift * normal, -normal, kProbeLength);
    Vector plane;
    ICOL_FACE_INFO face;
    return IMidLayer::connectToCollisionMan().RayCollided(probe, plane, &face) && face.kind == kAbsorbingFace;
}

/// Whether the ray hits the object's box. Unlike in the collision manager's test, the parent need not be active.
bool VolCollision(Ray& ray, const GFn_Volume& volume, GObject& object)
{
    return object.IsActive() && IMidLayer::connectToCollisionMan().RayBoxTest(ray, volume, object);
}

/// The colliders that a ray hits, or else those of their children that it hits and that receive damage; and the other
/// volumes that receive damage. They come in the octree's order.
int32_t FindHits(Ray ray, std::span<DamageCollision> hits)
{
    GObject* candidates[DamageCollision::kMaxPerUpdate];
    int32_t candidateCount = 0;
    if (const GOcttree* tree = IMidLayer::connectToCollisionMan().GetCurrentOcttree())
        tree->FindUniqueObjects(ray, candidates, candidateCount);

    int32_t count = 0;
    const auto add = [&](GObject* object, float distance) {
        if (count < std::ssize(hits))
            hits[count++] = {object, distance};
    };
    for (GObject* candidate : std::span(candidates, candidateCount)) {
        const GFn_Volume volume(candidate);
        if (!VolCollision(ray, volume, *candidate))
            continue;
        const float distance = ray.resultDistance;
        const int32_t countBefore = count;
        if (volume.IsCollider()) {
            for (GObject* child : candidate->GetChildren()) {
                if (const GFn_Volume part{child}; VolCollision(ray, part, *child) && part.ReceivesDamage())
                    add(child, ray.resultDistance);
            }
        }
        if (count == countBefore && (volume.IsCollider() || volume.ReceivesDamage()))
            add(candidate, distance);
    }
    return count;
}

/// The target's next update finds it destroyed, whatever its scripts make of the damage.
void Shatter(const GFn_Destructible& target, GObjectRef volume)
{
    *target.GetDamageSlot(0) = 0;
    if (!target.Survives("OnTkDmg", volume))
        return;
    target.SetCurHitPoints(0);
    target.MarkChanged();
    *target.GetDamageSlot(0) = 0;
    target.Object().ExecuteBehavior("OnDmgAp", volume);
}

/// Shatters the fragile targets on the ray, and gives the distance of an obstacle.
std::optional<float> HitVolumes(const Ray& ray)
{
    DamageCollision hits[DamageCollision::kMaxPerUpdate];
    std::optional<float> obstacle;
    for (const DamageCollision& hit : std::span(hits, FindHits(ray, hits))) {
        const GFn_Destructible target = GFn_Destructible::Nearest(hit.volume);
        if (!target)
            return hit.distance;
        if (target.Object().GetID() == kFragileID)
            Shatter(target, hit.volume);
        else
            obstacle = hit.distance;
    }
    return obstacle;
}

void GProjectile_BOP_Register(GObject& object, GDataSet& set)
{
    GFn_Projectile_BOP(object, set).Register();
}

void GProjectile_BOP_Update(GObject& object, GDataSet& set, float dt, SEngineTime time, bool flag)
{
    if (!flag)
        GFn_Projectile_BOP(object, set).Update(dt, time);
}

/// A shot has nothing to draw of its own: its children show it.
bool GProjectile_BOP_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum& frustum, int32_t pass,
                            bool roomPass)
{
    return DrawNothing(object, set, list, frustum, pass, roomPass);
}

}  // namespace

const GDataSetCallbacks GProjectile_BOP::m_callbacks = {
    .Register = GProjectile_BOP_Register,
    .Update = GProjectile_BOP_Update,
    .Render = GProjectile_BOP_Render,
    .GetPriority = GFn_Projectile_BOP::GetPriority,
};

void GFn_Projectile_BOP::Register()
{
    GProjectile_BOP& shot = Data();
    Bind("pVel", shot.flight.speed);
    Bind("pAcc", shot.flight.gravity);
    Bind("pTTL", shot.flight.timeToLive);
    Bind("pBnce", shot.bounces);
    Bind("pUseV", shot.usesVolume);
    Bind("pType", shot.kind);
    for (const char* name : {"pBnceB", "pTmOut", "pOnVS"})
        Object().RegisterBehavior(name);
}

// Scripts only ever queue a removal, so the shot outlasts those that run here. Its record may move, though.
void GFn_Projectile_BOP::Update(float dt, SEngineTime time)
{
    if (const GFn_Destructible body{Object()}; body && body.GetCurHitPoints() <= 0 && HasScript(Object(), "OnDest"))
        Data().dead = true;

    Data().flight.age += dt;
    if (!Data().dead && Data().flight.HasExpired(Object())) {
        Stop("pTmOut", HasScript(Object(), "pTmOut"));
        return;
    }

    GFn_Transform transform(Object());
    if (!transform)
        return;
    Matrix4 pose = transform.GetOrientation_Final();
    if (Data().flight.Launch(pose.Axis(2)))
        Object().ExecuteBehavior("pOnVS");

    if (!Data().dead && !(Data().usesVolume ? HandleVolumeContacts() : HandleRayContacts(pose.Position())))
        return;

    Data().lastContactTime = time;
    pose.Position() += Data().flight.Advance(dt);
    transform.SetOrientation(pose);
}

bool GFn_Projectile_BOP::HandleVolumeContacts()
{
    const GFn_Volume collider = ColliderOf(Object());
    for (int32_t slot = 0; collider && slot < GVolume::kContactCount; ++slot) {
        const GVolumeContact contact = collider.Data().contacts[slot];
        if (contact.time < Data().lastContactTime || !contact.other || contact.push == Vector3::ZERO)
            continue;
        const Vector3 normal = contact.push.Normalized();
        if (Dot(Data().flight.velocity, normal) > 0.0f)
            continue;

        if (contact.other->HasSet(GSetType::CollisionMesh) && TouchesAbsorbingFace(collider.Object(), normal)) {
            Remove();
        } else if (Data().bounces) {
            Bounce(normal);
        } else {
            StopAtContact();
            return false;
        }
    }
    return true;
}

// The ray runs backwards, over the way flown in the previous update. The world hides all else on it.
bool GFn_Projectile_BOP::HandleRayContacts(Vector3& position)
{
    Ray ray = Ray::Between(position, Data().lastPosition.value_or(position));
    std::optional<float> obstacle;
    if (ray.length >= kLeastRayLength) {
        Vector plane;
        ICOL_FACE_INFO face;
        if (!IMidLayer::connectToCollisionMan().RayCollided(ray, plane, &face)) {
            obstacle = HitVolumes(ray);
        } else if (face.kind == kAbsorbingFace) {
            Remove();
            return false;
        } else {
            obstacle = ray.resultDistance;
        }
    }

    if (obstacle && !Data().bounces) {
        StopAtContact();
        return false;
    }
    if (obstacle)
        position = ray.PointAt(*obstacle);
    Data().lastPosition = position;
    return true;
}

void GFn_Projectile_BOP::Bounce(const Vector3& normal)
{
    Vector3& velocity = Data().flight.velocity;
    velocity += RandomDirection() * kScatter * velocity.Length();
    velocity = (velocity - 2.0f * Dot(velocity, normal) * normal) * kRestitution;
    if (velocity.Length() >= kLeastBounceSpeed)
        Object().ExecuteBehavior("pBnceB");
}

void GFn_Projectile_BOP::Stop(std::string_view behavior, bool stays)
{
    Data().dead = true;
    Data().flight.velocity = Vector3::ZERO;
    if (stays)
        Object().ExecuteBehavior(behavior);
    else
        Remove();
}

void GFn_Projectile_BOP::StopAtContact()
{
    Stop("pBnceB", Object().HasSet(GSetType::Destructible));
}

// Both calls act only once in an object's life.
void GFn_Projectile_BOP::Remove()
{
    Object().OnUnload();
    Object().GetRoot()->RemoveObject_Deferred(Object());
}
