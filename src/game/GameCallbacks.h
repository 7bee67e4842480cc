#pragma once

// The callbacks that the game's data-set types have in common: each binds a view and calls it.

#include "engine/core/GDataSet.h"
#include "engine/core/GViewCallbacks.h"

/// The game's types sit out an update that carries the flag.
template <class View>
void UpdateUnlessFlagged(GObject& object, GDataSet& set, float dt, SEngineTime, bool flag)
{
    if (!flag)
        View(object, set).Update(dt);
}

/// For a type that is updated, and has no other callback.
template <class View>
inline constexpr GDataSetCallbacks kCallbacksOf = {
    .Register = RegisterThrough<View>,
    .Update = UpdateUnlessFlagged<View>,
    .GetPriority = View::GetPriority,
};
