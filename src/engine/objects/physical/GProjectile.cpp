/*
 * Moves an object through world space with a velocity that is taken once from its Z axis and then
 * changed by gravity alone. Update ages the flight first and removes an expired object before it
 * moves. The new pose is converted to the parent's space before it is stored.
 */
#include "engine/objects/physical/GProjectile.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/transform/GTransform.h"

#include <utility>

namespace {

void GProjectile_Register(GObject& object, GDataSet& set)
{
    GFn_Projectile(object, set).Register();
}

void GProjectile_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    GFn_Projectile(object, set).Update(dt);
}

int32_t GProjectile_GetPriority()
{
    return GFn_Projectile::GetPriority();
}

}  // namespace

bool GFlight::Launch(const Vector3& forward)
{
    // Later calls leave the velocity alone, so neither turning the object nor changing "pVel"
    // bends a flight under way.
    if (std::exchange(launched, true))
        return false;
    velocity = forward * speed;
    return true;
}

Vector3 GFlight::Advance(float dt)
{
    // Gravity counts before the step is measured: from rest, with a gravity of 10 and a dt of 0.1,
    // y speed becomes -1 and the step is -0.1.
    velocity.y -= gravity * dt;
    return velocity * dt;
}

bool GFlight::HasExpired(const GObject& object) const
{
    return age > timeToLive && object.GetRoot()->IsSpawnable();
}

const GDataSetCallbacks GProjectile::m_callbacks = {
    .Register = GProjectile_Register,
    .Update = GProjectile_Update,
    .GetPriority = GProjectile_GetPriority,
};

void GFn_Projectile::Register()
{
    GFlight& flight = Data().flight;
    Bind("pVel", flight.speed);
    Bind("pAcc", flight.gravity);
    Bind("pTTL", flight.timeToLive);
}

void GFn_Projectile::Update(float dt)
{
    GFlight& flight = Data().flight;
    flight.age += dt;
    if (flight.HasExpired(Object())) {
        Object().GetRoot()->RemoveObject(&Object(), GOrphans::Remove, GSlotLists::Keep);
        // The object and this set may be gone now, so nothing below may run.
        return;
    }

    GFn_Transform transform(Object());
    if (!transform)
        return;
    Matrix4 pose = transform.GetOrientation_Final();
    flight.Launch(pose.Axis(2));
    pose.Position() += flight.Advance(dt);
    if (const GFn_Transform parent = GFn_Transform::Nearest(Object().GetParent()))
        pose.CatMatrix(parent.getInverseTransform());
    transform.SetOrientation(pose);
}
