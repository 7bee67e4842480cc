#pragma once

#include "engine/core/GFunctionSet.h"
#include "graphics/Color.h"

/// Where a wipe closes the screen from. Other values draw none.
enum class GWipe : int32_t { TopAndBottom, Left, Right, Top, Bottom };

/// Covers the screen with a fade, a wipe or both. It has no clock: scripts and sequences move its attributes.
struct GSceneTransition : GRecord {
    static constexpr const char* m_cSetName = "SceneTransition";
    static const GDataSetCallbacks m_callbacks;

    float fade = 0.0f;                       ///< "stfade": the opacity, 0 to 1.
    float wipe = 0.0f;                       ///< "stWipe": how much is covered, 0 to 1.
    uint32_t color = Color::Black.Packed();  ///< "stcolor". Its alpha has no effect.
    GWipe wipeType = GWipe::TopAndBottom;    ///< "stWipeT".
};

inline GPools<GSceneTransition, 1> g_scetrans;

class GFn_SceneTransition : public GFunctionSetOf<GSceneTransition, GSetType::SceneTransition, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Render(IRenderingList& list) const;
};
