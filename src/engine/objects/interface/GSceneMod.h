#pragma once

#include "engine/core/GFunctionSet.h"

/// Scrolls the texture of the scene's static geometry whose modifier id is the owner's "objID".
struct GSceneMod : GRecord {
    static constexpr const char* m_cSetName = "SceneMod";
    static const GDataSetCallbacks m_callbacks;

    float uvX = 0.0f;
    float uvY = 0.0f;
};

inline GPools<GSceneMod, 1> g_sceneMods;

class GFn_SceneMod : public GFunctionSetOf<GSceneMod, GSetType::SceneMod, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
};
