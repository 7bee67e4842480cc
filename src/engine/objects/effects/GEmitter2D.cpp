/*
 * While active, turns elapsed time into new particles for another object's 2D particle system. The
 * emitter's frame is first brought into that system's frame, because particles are stored there;
 * the start position and the push are both read from the converted axes. The emitter holds only
 * its settings and emission state, while the particles and their look belong to the system.
 */
#include "engine/objects/effects/GEmitter2D.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/objects/effects/GParticleSystem2D.h"

#include <algorithm>

namespace {

Vector3 StartPosition(GEmitter2DShape shape, const Matrix3& frame, const Vector2& scale)
{
    const auto& [xAxis, yAxis, origin] = frame.rows;
    switch (shape) {
    case GEmitter2DShape::Line:
        return RandomPointInBox(origin, {{xAxis, scale.x}});
    case GEmitter2DShape::Rectangle:
        return RandomPointInBox(origin, {{xAxis, scale.x}, {yAxis, scale.y}});
    case GEmitter2DShape::Disc:
        // A scale of 4 by 6 gives a radius of 0.5 * 6 = 3.
        return RandomPointInBall(origin, {xAxis, yAxis}, 0.5f * std::max(scale.x, scale.y));
    default:
        return origin;
    }
}

void GEmitter2D_Register(GObject& object, GDataSet& set)
{
    GFn_Emitter2D(object, set).Register();
}

void GEmitter2D_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    GFn_Emitter2D(object, set).Update(dt);
}

}  // namespace

const GDataSetCallbacks GEmitter2D::m_callbacks = {
    .Register = GEmitter2D_Register,
    .Update = GEmitter2D_Update,
    .GetPriority = GFn_Emitter2D::GetPriority,
};

void GFn_Emitter2D::Register()
{
    GEmitter2D& emitter = Data();
    Bind("act2D", emitter.emission.active);
    Bind("rat2D", emitter.emission.rate);
    Bind("frc2D", emitter.emission.force);
    Bind("bst2D", emitter.emission.burst);
    Bind("typ2D", emitter.shape);
    Bind("sys2D", emitter.system);
}

void GFn_Emitter2D::Update(float dt)
{
    GEmitter2D& emitter = Data();
    GEmission& emission = emitter.emission;
    const GFn_ParticleSystem2D system{emitter.system.Get()};
    // Returning before TakeDue means that no time is handed to the emission while it is off or has
    // no system.
    if (!system || !emission.active)
        return;

    const GFn_2DTransform transform{Object()};
    Matrix3 frame = transform ? transform.GetOrientation_Final() : Matrix3::MIDENTITY;
    const Vector2 scale = transform ? transform.GetScale() : Vector2{1, 1};
    if (const GFn_2DTransform systemTransform{system.Object()}) {
        // The system is drawn with its scale applied, so the inverse includes it too; otherwise
        // particles would start away from the emitter.
        Matrix3 intoSystem = systemTransform.GetOrientation_Final(GSpace::World, GScale::Apply);
        intoSystem.Invert();
        frame.CatMatrix(intoSystem);
    }

    // The screen's Y axis points down.
    const Vector2 up{-frame[1].x, -frame[1].y};
    const Vector2 push = up * (emitter.shape == GEmitter2DShape::Point ? 0.0f : emission.force);

    // Emit stops at a full list, and the rest of the count is dropped.
    system.Data().particles.Emit(emission.TakeDue(dt), [&] {
        const GParticleLife life = system.Data().style.NewLife();
        const Vector3 position = StartPosition(emitter.shape, frame, scale);
        return GParticle2D{life, {position.x, position.y}, Vector2{emission.Spread(), emission.Spread()} + push};
    });
}
