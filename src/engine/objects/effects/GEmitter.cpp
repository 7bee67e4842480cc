/*
 * Feeds particles from an emitter into the particle system of another object. Rendering only notes
 * whether a camera saw the emitter, and the next update consumes that note to decide whether to
 * emit. The update is queued as a job for the thread manager, which works out the placement in the
 * particle system's frame, the number of particles due, and a start and velocity for them. The
 * emitter holds settings and a few flags, while the particles live in the system's own list.
 */
#include "engine/objects/effects/GEmitter.h"

#include "engine/core/GRandom.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/effects/GParticleSystem.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/objects/spline/GPathSpline.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/IThreadMan.h"
#include "engine/services/render/GFrustum.h"

#include <algorithm>
#include <utility>

namespace {

/// Where an emitter stands, and how large it is.
struct Placement {
    // An object without a transform gets the identity frame and a scale of 1.
    static Placement Of(GObject& object)
    {
        const GFn_Transform transform{object};
        return transform ? Placement{transform.GetOrientation_Final(), transform.GetScale()} : Placement{};
    }

    float LargestScale() const { return std::max({scale.x, scale.y, scale.z}); }

    Matrix4 frame = Matrix4::MIDENTITY;
    Vector3 scale{1, 1, 1};
};

// Offsets follow the emitter's own axes, so the shape turns with it. A rectangle with a scale of
// (4, 1, 2) reaches 2 either way along axis 0 and 1 along axis 2; the up axis is left out.
Vector3 StartPosition(const GEmitter& emitter, const Placement& placement, const GFn_PathSpline& path)
{
    const Matrix4& frame = placement.frame;
    const auto axis = [&](int index) { return GEmissionAxis{frame.Axis(index), placement.scale[index]}; };
    Vector3 position = frame.Position();
    switch (emitter.shape) {
    case GEmitterShape::Rectangle:
        return RandomPointInBox(position, {axis(0), axis(2)});
    case GEmitterShape::Box:
        return RandomPointInBox(position, {axis(0), axis(1), axis(2)});
    case GEmitterShape::Sphere:
        return RandomPointInBall(position, {frame.Axis(0), frame.Axis(1), frame.Axis(2)}, placement.LargestScale());
    case GEmitterShape::Spline:
        if (path)
            path.SnapToPath(GGetRandomFloatFractionRanged(emitter.splineMin, emitter.splineMax), position);
        return position;
    default:
        return position;
    }
}

void Emitter_Update_Threaded(const SThreadData& job)
{
    GFn_Emitter(job.object).Update(job.dt);
}

void GEmitter_Register(GObject& object, GDataSet& set)
{
    GFn_Emitter(object, set).Register();
}

void GEmitter_Update(GObject& object, GDataSet&, float dt, SEngineTime, bool)
{
    // The job holds the object's address and not its set, which the worker looks up again. The
    // object therefore has to outlive the job.
    IMidLayer::connectToThreadMan().AddWork(Emitter_Update_Threaded, {.object = &object, .dt = dt});
}

/// The particles belong to the system.
void GEmitter_Destroy(GObject&, GDataSet&) {}

bool GEmitter_Render(GObject& object, GDataSet& set, IRenderingList&, const GFrustum& frustum, int32_t, bool)
{
    const GFn_Emitter emitter(object, set);
    // Sightings add up until the next update, so one camera that sees the emitter is enough, and
    // the test is skipped once it has been seen.
    emitter.Data().inView = emitter.Data().inView || emitter.IsInFrustum(frustum);
    return true;
}

int32_t GEmitter_GetPriority()
{
    return GFn_Emitter::GetPriority();
}

}  // namespace

const GDataSetCallbacks GEmitter::m_callbacks = {
    .Register = GEmitter_Register,
    .Update = GEmitter_Update,
    .Render = GEmitter_Render,
    .GetPriority = GEmitter_GetPriority,
    .Destroy = GEmitter_Destroy,
};

void GFn_Emitter::Register()
{
    GEmitter& emitter = Data();
    Bind("act", emitter.emission.active);
    Bind("rat", emitter.emission.rate);
    Bind("frc", emitter.emission.force);
    Bind("bst", emitter.emission.burst);
    emitter.shapeIndex = Bind("typ", emitter.shape);
    Bind("sys", emitter.system);
    emitter.splineIndex = Bind("spline", emitter.spline);
    Bind("splnmin", emitter.splineMin);
    Bind("splnmax", emitter.splineMax);
    Bind("eViewVl", emitter.viewVolume);
}

bool GFn_Emitter::IsInFrustum(const GFrustum& frustum) const
{
    // The volume, if there is one, replaces the emitter's own bounds. Otherwise the test uses a
    // sphere around the emitter: a scale of (2, 6, 4) gives a radius of 3.
    if (const GFn_Volume volume{Data().viewVolume.Get()})
        return volume.IsInFrustum(frustum);
    const Placement placement = Placement::Of(Object());
    return frustum.sphereInFrustum(placement.frame.Position(), 0.5f * placement.LargestScale());
}

void GFn_Emitter::Update(float dt)
{
    GEmitter& emitter = Data();
    GEmission& emission = emitter.emission;
    // Taken before the early return, so that a sighting counts for one update only, even if
    // nothing is emitted in it.
    const bool seen = std::exchange(emitter.inView, false);
    const GFn_ParticleSystem system{emitter.system.Get()};
    // Leaving here also skips TakeDue, so no backlog builds up while the emitter is idle and no
    // burst follows when it resumes.
    if (!system || !(emitter.simulating || (emission.active && seen)))
        return;

    Placement placement = Placement::Of(Object());
    // Brings the frame from the world into the system's space. Without a transform on the system's
    // object it stays in the world. The scale is not converted.
    if (const GFn_Transform systemTransform{system.Object()})
        placement.frame.CatMatrix(systemTransform.getInverseTransform());
    FollowSpline();

    const GFn_PathSpline path{emitter.spline.Get()};
    // A spline emitter pushes only while it has a path. Among the other shapes Point alone goes
    // without the force, so unknown numbers are pushed as Jet is.
    const bool pushes =
        emitter.shape == GEmitterShape::Spline ? path.hasValidDataSet() : emitter.shape != GEmitterShape::Point;
    const Vector3 push = pushes ? placement.frame.Axis(1) * emission.force : Vector3::ZERO;

    // The push is shared by the batch, while the spread is drawn anew for each component. With a
    // force of 10, a burst of 2 and an up direction of (0, 1, 0), the speed along y lies between 8
    // and 12, and along x and z between -2 and 2.
    system.Data().particles.Emit(emission.TakeDue(dt), [&] {
        return GParticle{system.Data().style.NewLife(), StartPosition(emitter, placement, path),
                         Vector3{emission.Spread(), emission.Spread(), emission.Spread()} + push};
    });
}

/// An emitter that has just been put on a path moves to where that path's object is.
void GFn_Emitter::FollowSpline()
{
    const GEmitter& emitter = Data();
    if (emitter.shape != GEmitterShape::Spline || !emitter.spline)
        return;

    // Both changes are taken before either is tested. Inside the condition, a new spline would
    // short-circuit the second call, and the shape's change would be left to move the emitter
    // again in a later update.
    const bool newSpline = TakeChanged(emitter.splineIndex);
    const bool newShape = TakeChanged(emitter.shapeIndex);
    GFn_Transform transform{Object()};
    const GFn_Transform splineTransform{emitter.spline.Get()};
    if ((newSpline || newShape) && transform && splineTransform)
        transform.SetOrientation(splineTransform.GetOrientation(GSpace::World));
}
