#pragma once

#include "engine/core/GFunctionSet.h"

/// Tells scripts what kind of build they run in.
struct GBuildInfo_BOP : GRecord {
    static constexpr const char* m_cSetName = "BuildInfo_BOP";
    static const GDataSetCallbacks m_callbacks;

    enum class Target : int32_t { Console = 3 };

    static constexpr Target m_siTarget = Target::Console;
    static constexpr bool m_sbDebugOn = false;
    static constexpr bool m_sbDesignOn = false;

    Target target = m_siTarget;
    GBool debug = m_sbDebugOn;
    GBool design = m_sbDesignOn;
};

inline GPools<GBuildInfo_BOP, 1> g_buildinfo;

class GFn_BuildInfo_BOP : public GFunctionSetOf<GBuildInfo_BOP, GSetType::BuildInfo_BOP, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();

    /// Takes back what scripts have written, except in a designer's build.
    void Update(float dt);
};
