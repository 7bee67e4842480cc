// One frame: the clock, the services, the game, then the picture.

#include "app/FrameClock.h"
#include "engine/core/GUpdateGame.h"
#include "engine/services/render/GRenderGame.h"
#include "game/GParametric_BOP.h"
#include "game/actions/GameActions.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/IdleServices.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRThread.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/core/debug/ZRProfiling.h"
#include "platform/input/ZRInputManager.h"
#include "platform/movie/ZRFmv.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRUI.h"

namespace {

// Carried from frame to frame, as each new value is worked out from the last.
SEngineTime g_engineTime;

void UpdateSystem(ZRApp& app)
{
    app.profiling->FPSUpdate();
    app.dbgConsole->Update();
    app.system->Update();
    ZRThread_Yield(1);  // the workers' turn
}

// The game is drawn only with neither movie nor menu. With both, no text or sprites are added
// here, only the UI and then the debug output over it.
void DrawFrame(ZRApp& app)
{
    app.display->BeginFrame();
    const bool homeMenu = app.ui->IsMenuActive();
    if (!GIsFmvPlaying()) {
        if (homeMenu)
            app.font->Render(false);
        else
            GRenderGame();
    } else if (!homeMenu) {
        app.font->Render(true);  // a movie has drawn itself, but not the texts of an alert over it
    }
    if (!homeMenu)
        app.spriteListMgr->RenderSpriteLists();
    app.ui->Render();
    app.debugOut->Update();
    app.display->EndFrame();
}

}  // namespace

bool ZRApp::Update(float dt, double time)
{
    // The engine clock takes the absolute time, while everything given `dt` below gets the clamped
    // step. Both clocks advance even on the frame that quits.
    g_engineTime = AdvanceEngineTime(g_engineTime, time);
    dt = ClampFrameStep(dt);
    GParametric_BOP::globalTime += dt;
    if (quit)
        return false;

    inputManager->pollAnalog = true;
    inputManager->Update();
    fileIO->Update(1);
    audio->Update();
    ui->Update(dt);
    if (GIsFmvPlaying())
        fmv->Update();
    // Needs the input polled above, and has to run before the game update that follows.
    bopUpdateInputActions();
    GUpdateGame(dt, g_engineTime);
    // Asked after the UI's update, so a menu opened there counts at once. The game's own update
    // still runs under the menu.
    if (!ui->IsMenuActive())
        GUpdateRenderGame(dt);
    UpdateSystem(*this);
    DrawFrame(*this);
    return true;
}
