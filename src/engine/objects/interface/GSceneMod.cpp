/*
 * Binds the two texture scroll values of a record to attributes; it neither updates nor draws
 * anything itself.
 */
#include "engine/objects/interface/GSceneMod.h"

namespace {

void GSceneMod_Register(GObject& object, GDataSet& set)
{
    GFn_SceneMod(object, set).Register();
}

}  // namespace

const GDataSetCallbacks GSceneMod::m_callbacks = {
    .Register = GSceneMod_Register,
    .GetPriority = GFn_SceneMod::GetPriority,
};

void GFn_SceneMod::Register()
{
    Bind("uvX", Data().uvX);
    Bind("uvY", Data().uvY);
}
