#pragma once

// The callbacks that the game's data-set types have in common: each binds a view and calls it.

#include "engine/core/GDataSet.h"

template <class View>
void RegisterThrough(GObject& object, GDataSet& set)
{
    View(object, set).Register();
}

/// The game's types sit out an update that carries the flag.
template <class View>
void UpdateThrough(GObject& object, GDataSet& set, float dt, SEngineTime, bool flag)
{
    if (!flag)
        View(object, set).Update(dt);
}

/// For a type that is updated, and has no other callback.
template <class View>
inline constexpr GDataSetCallbacks kCallbacksOf = {
    .Register = RegisterThrough<View>,
    .Update = UpdateThrough<View>,
    .GetPriority = View::GetPriority,
};
