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

/// The Render of a type that has nothing to draw of its own. It counts as drawn.
inline bool DrawNothing(GObject&, GDataSet&, IRenderingList&, const GFrustum&, int32_t, bool)
{
    return true;
}

/// For a type that is updated and rendered, though it draws nothing, and has no other callback.
template <class View>
inline constexpr GDataSetCallbacks kRenderedCallbacksOf = {
    .Register = RegisterThrough<View>,
    .Update = UpdateThrough<View>,
    .Render = DrawNothing,
    .GetPriority = View::GetPriority,
};
