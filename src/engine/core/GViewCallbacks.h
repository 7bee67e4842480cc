#pragma once

// Callbacks that only bind a type's view to the object and the set, and pass the call on.

#include "engine/core/GDataSet.h"

template <class View>
void RegisterThrough(GObject& object, GDataSet& set)
{
    View(object, set).Register();
}

/// Every frame, whatever the flag; a view whose Update takes no time is given none.
template <class View>
void UpdateThrough(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    if constexpr (requires(View view) { view.Update(dt); })
        View(object, set).Update(dt);
    else
        View(object, set).Update();
}

template <class View>
void DestroyThrough(GObject& object, GDataSet& set)
{
    View(object, set).Destroy();
}

template <class View>
void HandleCustomTagThrough(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    View(object, set).HandleCustomTag(tag);
}
