#pragma once

#include "engine/core/GFunctionSet.h"
#include "platform/util/math/Vector.h"

/// One thing that the path of a shot crosses.
struct DamageCollision {
    static constexpr int32_t kMaxPerUpdate = 256;

    GObjectRef volume;
    float distance = 0.0f;
    bool isWorld = false;
};

/// Makes a moving object hurt what it flies through: the volumes that receive damage, nearest first, up to the world.
struct GDamage : GRecord {
    static constexpr const char* m_cSetName = "Damage";
    static const GDataSetCallbacks m_callbacks;

    int32_t amount = 0;      ///< "dAmnt", which only scripts read.
    Vector3 lastPosition{};  ///< The origin stands for none.
};

inline GPools<GDamage, 2> g_damages;

class GFn_Damage : public GFunctionSetOf<GDamage, GSetType::Damage, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();

    /// Hits the nearest Destructible above the volume, if there is one; the scripts of both decide what that costs it.
    /// One that has hit points itself loses as many as its target had, and answers how many it has left; any other
    /// answers 1. At 0 or less the shot stops, as it does when a script removed it.
    int32_t ApplyDamage(GObject& hit) const;

private:
    void HitWorld(const Vector3& normal) const;
};
