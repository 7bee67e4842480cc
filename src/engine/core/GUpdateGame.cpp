/*
 * Runs one frame in a fixed order: pause state, saves, pending scenes, then the world or, in a
 * pause, the one exempt object. Animation streams, input actions and moving sounds are updated
 * after either branch, so a pause does not skip those calls. Scripted steps come before the
 * objects' own update, so that objects meet the values written in the same frame.
 */
#include "engine/core/GUpdateGame.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/core/loading/GLoadScene.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/actions/InputActions.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/animation/IAnimationMan.h"
#include "engine/services/audio/GMovingSoundMan.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "platform/core/ZRApp.h"
#include "platform/movie/ZRFmv.h"

#include <utility>

namespace {

void FollowConsolePause()
{
    static bool lastConsolePause = false;
    // The exchange stores the new state and returns the old one, so equality means that no pause
    // began or ended. A pause set by a script during play therefore survives here until the
    // application's own pause begins and then ends.
    if (std::exchange(lastConsolePause, g_App->paused) == g_App->paused)
        return;
    g_bPaused = g_App->paused;
    g_pPaused_Exception = nullptr;
}

void UpdateWorld(float dt, SEngineTime time)
{
    g_actionRegistry.Update(dt, nullptr);
    g_sequencePlayer.Update(dt, nullptr);
    g_interpolator.Update(dt, nullptr);
    for (GSceneRoot* root : g_scopes)
        root->Update(dt, time);
}

/// Any step may run a script that removes the object, and to the next one no object would mean all of them.
void UpdatePauseException(float dt, SEngineTime time)
{
    if (g_pPaused_Exception)
        g_actionRegistry.Update(dt, g_pPaused_Exception);
    if (g_pPaused_Exception)
        g_sequencePlayer.Update(dt, g_pPaused_Exception);
    if (g_pPaused_Exception)
        g_interpolator.Update(dt, g_pPaused_Exception);
    if (g_pPaused_Exception)
        g_pPaused_Exception->Update(dt, time);
}

}  // namespace

void GUpdateGame(float dt, SEngineTime time)
{
    FollowConsolePause();
    gLoadSaveMan.Update();
    GLoadPendingScenes();

    if (g_bPaused)
        UpdatePauseException(dt, time);
    else
        UpdateWorld(dt, time);

    IMidLayer::connectToAnimMan().UpdateStreams();
    GUpdateInputActions();
    g_movingSounds.Update(dt);
}

bool GIsFmvPlaying()
{
    return g_App->fmv->IsPlaying();
}
