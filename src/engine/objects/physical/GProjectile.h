#pragma once

#include "engine/core/GFunctionSet.h"
#include "platform/util/math/Vector.h"

/// A flight under gravity that starts along an object's Z axis.
struct GFlight {
    /// Takes the velocity from `forward` the first time, and tells whether this was it.
    bool Launch(const Vector3& forward);

    /// Falls for `dt` seconds, and gives the way flown.
    Vector3 Advance(float dt);

    /// Only spawned objects grow too old.
    bool HasExpired(const GObject& object) const;

    float speed = 0.0f;       ///< "pVel", at the launch.
    float gravity = 0.0f;     ///< "pAcc".
    float timeToLive = 1.0f;  ///< "pTTL", in seconds.
    float age = 0.0f;
    Vector3 velocity{};
    bool launched = false;
};

/// Flies its object, without turning it, until its time is up. It hits nothing: that takes a Damage set.
struct GProjectile : GRecord {
    static constexpr const char* m_cSetName = "Projectile";
    static const GDataSetCallbacks m_callbacks;

    GFlight flight;
};

inline GPools<GProjectile, 2> g_projectiles;

class GFn_Projectile : public GFunctionSetOf<GProjectile, GSetType::Projectile, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();

    /// May remove the object.
    void Update(float dt);
};
