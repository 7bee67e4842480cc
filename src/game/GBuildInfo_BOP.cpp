/*
 * Binds the build record's three fields for scripts and writes the constants back into them at
 * each update.
 */
#include "game/GBuildInfo_BOP.h"

#include "game/GameCallbacks.h"

const GDataSetCallbacks GBuildInfo_BOP::m_callbacks = kRenderedCallbacksOf<GFn_BuildInfo_BOP>;

void GFn_BuildInfo_BOP::Register()
{
    Bind("pTarget", Data().target);
    Bind("pDebug", Data().debug);
    Bind("pDesign", Data().design);
    Object().RegisterBehavior("bExample");
}

void GFn_BuildInfo_BOP::Update(float)
{
    // Tests the constant and not the bound field, which a script could have changed.
    if (GBuildInfo_BOP::m_sbDesignOn)
        return;
    GBuildInfo_BOP& info = Data();
    info.target = GBuildInfo_BOP::m_siTarget;
    info.debug = GBuildInfo_BOP::m_sbDebugOn;
    info.design = GBuildInfo_BOP::m_sbDesignOn;
}
