#include "engine/core/GLifetime.h"

#include "engine/core/GObject.h"
#include "engine/core/GTweak.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GTweakVSL.h"
#include "engine/services/audio/IAudioMan.h"

// The timelines forget the object whatever its root: one may run on a spawned object, and would go on with a freed one.
void GStopActingOn(const GSceneRoot& root, GObject& object)
{
    g_interpolator.StopInterpolations(&root, &object);
    g_actionRegistry.FixTimelineObjects(object);
    g_IAudioMan.StopAudioForObject(object);
}

void GOnObjectRemoved(GObject& object)
{
    GStopActingOn(*object.GetRoot(), object);
    if (g_pPaused_Exception == &object)
        g_pPaused_Exception = nullptr;
}

void GOnStorageMoved(const GRelocation& move)
{
    g_interpolator.RebindInterpolations(move);
}

void GOnStorageFreed(GMemoryRange range)
{
    g_interpolator.StopInterpolations(range);
}
