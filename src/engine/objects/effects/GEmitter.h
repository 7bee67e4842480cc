#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/objects/effects/GEmission.h"

/// Where particles start. Scenes store these numbers, and any other counts as Jet. The sizes come from the scale of
/// the object's transform.
enum class GEmitterShape : int32_t {
    Jet,        ///< At the origin.
    Point,      ///< The same, without the force.
    Rectangle,  ///< sx by sz.
    Box,
    Sphere,  ///< Whose radius is the largest of the three.
    Spline,  ///< On a stretch of a path, in world coordinates whatever the system's frame. Without a path, as Point.
};

/// Feeds the particle system of the object that "sys" names, for as long as a camera sees it.
struct GEmitter : GRecord {
    static constexpr const char* m_cSetName = "Emitter";
    static const GDataSetCallbacks m_callbacks;

    GEmission emission{.force = 10.0f, .burst = 2.0f};
    GEmitterShape shape = GEmitterShape::Point;
    GObjectRef system;

    GObjectRef spline;
    float splineMin = 0.0f;  ///< Fractions of the path.
    float splineMax = 1.0f;

    GObjectRef viewVolume;    ///< What a camera has to see, if not the emitter itself.
    bool inView = false;      ///< Since the last update.
    bool simulating = false;  ///< It then emits even when switched off or unseen.

    GAttributeIndex shapeIndex;
    GAttributeIndex splineIndex;
};

inline GPools<GEmitter, 32> g_emitters;

/// An emitter without a transform stands at the world's origin. An object that lacks the set it is named for counts as
/// none.
class GFn_Emitter : public GFunctionSetOf<GEmitter, GSetType::Emitter, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);

    bool IsInFrustum(const GFrustum& frustum) const;

private:
    void FollowSpline();
};
