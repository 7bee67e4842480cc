#include "engine/core/GLifetime.h"

#include "engine/core/GObject.h"
#include "engine/core/GTweak.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GTweakVSL.h"
#include "engine/services/audio/IAudioMan.h"

void GOnObjectRemoved(GObject& object)
{
    g_interpolator.StopInterpolations(object.GetRoot(), &object);
    g_actionRegistry.FixTimelineObjects(object);
    g_IAudioMan.StopAudioForObject(object);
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
