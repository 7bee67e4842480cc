// One frame: the clock, the services, the game, then the picture.

#include "engine/services/render/GRenderGame.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "platform/app/FrameClock.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRThread.h"
#include "platform/storage/ZRFileIO.h"

namespace {

// Carried from frame to frame, since each advance starts from the previous value.
SEngineTime g_engineTime;

void UpdateSystem(ZRApp& app)
{
    app.system->Update();
    ZRThread_Yield(1);  // the workers' turn
}

void DrawFrame(ZRApp& app)
{
    app.display->BeginFrame();
    GRenderGame();
    app.spriteListMgr->RenderSpriteLists();
    app.display->EndFrame();
}

}  // namespace

bool ZRApp::Update(float dt, double time)
{
    g_engineTime = AdvanceEngineTime(g_engineTime, time);
    dt = ClampFrameStep(dt);
    // A quit raised while a frame runs is seen here at the start of the next one, so the running
    // frame is still drawn. False ends RunApplication's loop before any service is updated.
    if (quit)
        return false;

    fileIO->Update(1);
    audio->Update();
    GUpdateRenderGame();
    UpdateSystem(*this);
    DrawFrame(*this);
    return true;
}
