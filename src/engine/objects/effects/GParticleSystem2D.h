#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/objects/effects/GParticleStyle.h"
#include "engine/services/render/IMesh.h"

struct GParticle2D : GParticleLife {
    Vector2 position;  ///< In the frame of the system's object, which includes its scale.
    Vector2 velocity;
};

/// Particles on the virtual screen. 2D emitters fill it, once "mxprt2D" has given it room.
struct GParticleSystem2D : GRecord {
    static constexpr const char* m_cSetName = "ParticleSystem2D";
    static const GDataSetCallbacks m_callbacks;

    GParticleStyle style{.sizes = {{3, 3}, {5, 5}, {6, 6}}};
    Vector2 gravity{0, 5};  ///< Taken from the velocity, so a positive y lifts.
    GBool blur;             ///< Each particle trails three fainter copies.
    int32_t priority = 2;

    int32_t maxParticles = 0;
    GParticleList<GParticle2D> particles;
    IMesh mesh;

    GAttributeIndex textureNameIndex;
    GAttributeIndex maxParticlesIndex;
    GAttributeIndex blurIndex;
};

inline GPools<GParticleSystem2D, 2> g_particleSys2D;

class GFn_ParticleSystem2D : public GFunctionSetOf<GParticleSystem2D, GSetType::ParticleSystem2D, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);

    /// Fills the mesh.
    void Draw();

    /// Submits the mesh. False without particles, and for any list but a frame's first.
    bool add2RenderingList(IRenderingList& list);

private:
    void TakeChanges();
    void CreateMesh();
};
