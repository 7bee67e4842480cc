#pragma once

#include "engine/objects/effects/GParticleSystem.h"
#include "engine/objects/effects/GParticleSystem2D.h"
#include "tests/support/engine/CardStage.h"

/// A CardStage with textures for particles and decals. "flare" and "metal" are plain white. "sheet" is two cells wide
/// and four high: red, green; blue, yellow; cyan, magenta; white, orange.
class EffectStage : public CardStage {
public:
    EffectStage();

    /// The records of the objects "system" and "system2D".
    static GParticleSystem& System() { return GFn_ParticleSystem(Obj("system")).Data(); }
    static GParticleSystem2D& System2D() { return GFn_ParticleSystem2D(Obj("system2D")).Data(); }

    /// Adds a particle to that system, which needs room for it. It has a size of 2, or 10 on the screen, and stays
    /// young.
    static GParticle& Put(const Vector3& position, const Vector3& velocity = Vector3::ZERO);
    static GParticle2D& Put2D(const Vector2& position, const Vector2& velocity = {0, 0});
};
