#pragma once

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"

#include <string_view>

/// The Global object that shows the one-player results, the profiles and the options.
inline constexpr const char* kStatsObjectName = "RhythmGameStats_z1";

/// The object of that name in the Global scope, or null.
inline GObject* GetGlobalObject(std::string_view name)
{
    return g_pGlobalRoot->GetObj(name);
}

/// A developer's switch: nothing in the game turns it on.
inline bool gCheatsOn = false;

inline bool BOPCheatsOn()
{
    return gCheatsOn;
}
