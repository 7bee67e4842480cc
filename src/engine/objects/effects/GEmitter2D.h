#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/objects/effects/GEmission.h"

/// Where particles start. Scenes store these numbers, and any other counts as Jet. The sizes come from the scale of
/// the object's 2D transform.
enum class GEmitter2DShape : int32_t {
    Jet,    ///< At the origin.
    Point,  ///< The same, without the force.
    Line,   ///< Along its X axis.
    Rectangle,
    Disc,  ///< Whose diameter is the larger of the two.
};

/// Feeds the 2D particle system of the object that "sys2D" names.
struct GEmitter2D : GRecord {
    static constexpr const char* m_cSetName = "Emitter2D";
    static const GDataSetCallbacks m_callbacks;

    GEmission emission{.force = 50.0f, .burst = 30.0f};
    GEmitter2DShape shape = GEmitter2DShape::Point;
    GObjectRef system;
};

inline GPools<GEmitter2D, 64> g_emitters2D;

/// An emitter without a 2D transform stands at the screen's origin.
class GFn_Emitter2D : public GFunctionSetOf<GEmitter2D, GSetType::Emitter2D, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);
};
