#include "engine/objects/interface/GSceneMod.h"

#include "engine/core/GViewCallbacks.h"

const GDataSetCallbacks GSceneMod::m_callbacks = {
    .Register = RegisterThrough<GFn_SceneMod>,
    .GetPriority = GFn_SceneMod::GetPriority,
};

void GFn_SceneMod::Register()
{
    Bind("uvX", Data().uvX);
    Bind("uvY", Data().uvY);
}
