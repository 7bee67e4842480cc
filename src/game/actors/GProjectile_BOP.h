#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/objects/physical/GProjectile.h"

#include <optional>

/// A shot that flies under gravity, and bounces off what it meets or stops there.
struct GProjectile_BOP : GRecord {
    static constexpr const char* m_cSetName = "Projectile_BOP";
    static const GDataSetCallbacks m_callbacks;

    enum class Kind : int32_t { Standard = 1 };

    GFlight flight;
    GBool bounces;
    Kind kind = Kind::Standard;  ///< "pType", which only scripts read.

    /// It learns of contacts from the pushes that its volume gets. Otherwise it casts a ray along the way it has flown.
    GBool usesVolume = true;

    std::optional<Vector3> lastPosition;                 ///< Where the next ray ends.
    SEngineTime lastContactTime = SEngineTime::Never();  ///< Earlier pushes have been dealt with.
    bool dead = false;                                   ///< It still moves, but neither collides nor times out.
};

inline GPools<GProjectile_BOP, 8> g_bprojectiles;

class GFn_Projectile_BOP : public GFunctionSetOf<GProjectile_BOP, GSetType::Projectile_BOP, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt, SEngineTime time);

private:
    // Both answer whether the shot flies on. The second may move `position` back to the contact.
    bool HandleVolumeContacts();
    bool HandleRayContacts(Vector3& position);

    void Bounce(const Vector3& normal);
    void Stop(std::string_view behavior, bool stays);
    void StopAtContact();
    void Remove();
};
