#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/objects/effects/GParticleStyle.h"
#include "engine/services/render/IMesh.h"

struct GParticle : GParticleLife {
    Vector3 position;  ///< In the frame of the system's object.
    Vector3 velocity;
};

/// Particles in the world, drawn as quads that face the camera. Emitters fill it, once "mxpart" has given it room.
///
/// The particles are drawn with their object's position alone: turning the object does not turn them.
struct GParticleSystem : GRecord {
    static constexpr const char* m_cSetName = "ParticleSystem";
    static const GDataSetCallbacks m_callbacks;

    static constexpr int32_t kMaxDrawPasses = 9;

    GParticleStyle style{.sizes = {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.25f, 0.25f}}};
    Vector3 gravity{0, 5, 0};  ///< Taken from the velocity, so a positive y pulls down.
    GBool collide;
    float damping = 0.5f;  ///< The share of its velocity that a particle keeps in a bounce.
    GBool blur;            ///< Every update clears it: only the 2D system has trails.

    int32_t maxParticles = 0;
    GParticleList<GParticle> particles;

    // The axes of the camera that drew it last.
    Vector3 cameraRight{};
    Vector3 cameraUp{};
    Vector3 cameraForward{};

    /// A pair for each camera of a frame, made when first needed. Frames take turns with the two of a pair, as the
    /// last frame's may still be being drawn.
    IMesh meshes[kMaxDrawPasses][2];
    int32_t meshPairCount = 0;
    int32_t drawPass = 0;
    int32_t frameParity = 0;

    GAttributeIndex textureNameIndex;
    GAttributeIndex maxParticlesIndex;
    GAttributeIndex blurIndex;
};

inline GPools<GParticleSystem, 2> g_particleSys;

class GFn_ParticleSystem : public GFunctionSetOf<GParticleSystem, GSetType::ParticleSystem, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);

    /// Fills the next mesh for the list's camera and submits it. False without particles.
    bool add2RenderingList(IRenderingList& list);

    /// Drops every particle.
    void Reset() { Data().particles.Clear(); }

    /// Deletes the meshes and the particles' storage.
    void Destroy();

    float GetFadeLim_Low() const { return Data().style.GetFadeLim_Low(); }
    float GetFadeLim_High() const { return Data().style.GetFadeLim_High(); }

private:
    void DeleteMeshes();
    void TakeChanges();
    void SetMaxParticles();
    void CreateMeshPair(int32_t pass);
    IMesh& Draw();
};
