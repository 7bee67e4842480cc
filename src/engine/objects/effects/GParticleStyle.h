#pragma once

// What particles have in common, whether they fly through the world or across the screen.

#include "engine/core/attributes/GVariant.h"
#include "engine/core/containers/CFixedList.h"
#include "engine/objects/effects/GEffectSheet.h"

/// The keys through which a particle's size and colour pass.
enum GParticleKey { kStartKey, kMiddleKey, kEndKey, kParticleKeyCount };

/// All of a particle but its motion. It shows nothing until its system has updated it once.
struct GParticleLife {
    float size = 0.0f;  ///< Half the width of its quad.
    float sizeKeys[kParticleKeyCount] = {};
    float life = 1.0f;      ///< Falls from 1 to 0.
    float fadeRate = 0.0f;  ///< Life lost in a second.
    float frame = 0.0f;
    float frameTimer = 0.0f;
    Color color{0, 0, 0, 0};
    float angle = 0.0f;  ///< Degrees.
    float spin = 0.0f;
};

/// The bounds of a value that each particle draws at random.
struct GParticleRange {
    float Draw() const;

    float low;
    float high;
};

/// How the particles of one system look, and how that changes as they age.
struct GParticleStyle {
    /// A maximum size that is below its minimum or above `limit` becomes the minimum.
    void RepairSizes(float limit);

    /// The bounds of the fade rates that new particles draw.
    float GetFadeLim_Low() const { return fadeRate.low; }
    float GetFadeLim_High() const { return fadeRate.high; }

    GParticleLife NewLife() const;

    /// False once the particle has died. `sidewaysSpeed` is how fast it moves to the right in the picture.
    bool Age(GParticleLife& particle, float sidewaysSpeed, float dt) const;

    /// The particle's quad. `right` and `up` are unit vectors, which its angle turns about `normal`.
    GEffectQuad Quad(const GParticleLife& particle, const Vector3& centre, const Vector3& right, const Vector3& up,
                     const Vector3& normal) const;

    GParticleRange sizes[kParticleKeyCount];
    float sizeMidpoint = 0.5f;  ///< The share of a life that passes before the middle key.

    Vector colors[kParticleKeyCount] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};  ///< The life is the alpha.
    float colorMidpoint = 0.5f;
    GBool glow = true;  ///< Added to the picture, and so faded to black.

    GParticleRange fadeRate{0.5f, 1.0f};

    char textureName[33] = {};
    GEffectSheet sheet{.frameSize = {0.5f, 0.5f}};
    float frameTime = 5.0f;  ///< Seconds.
    GBool randomFrames;

    float rotation = 0.0f;  ///< Tens of degrees a second; with `spinFromMotion`, degrees for each unit travelled.
    GBool randomSpin;       ///< Each particle has a speed of its own, up to `rotation` either way.
    GBool spinFromMotion;
};

/// A system's particles. It never grows by itself.
template <class Particle>
class GParticleList : public CFixedList<Particle, 2> {
public:
    /// Drops every particle. Without the memory for that many, it has room for none.
    void Recreate(int32_t capacity)
    {
        this->Destroy();
        this->Create(capacity);
    }

    /// Adds what `make` returns, `count` times or until the list is full.
    template <class Make>
    void Emit(int32_t count, Make make)
    {
        // One sweep finds the free nodes for the whole batch, where Add would start again for each.
        for (int32_t index = 0; count > 0 && !this->IsFull(); ++index) {
            if (!this->IsInUse(index)) {
                *this->Take(index) = make();
                --count;
            }
        }
    }
};
