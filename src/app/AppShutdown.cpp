// The way out when the game quits: the game, the engine, the services, and the heaps last.

#include "app/Modules.h"
#include "engine/core/GTweak.h"
#include "game/GameTypes.h"
#include "game/SaveText.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "graphics/geometry/ZRAnimationMgr.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/IdleServices.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/core/debug/ZRProfiling.h"
#include "platform/input/ZRInputManager.h"
#include "platform/movie/ZRFmv.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/ui/ZRLoadScrn.h"
#include "platform/ui/ZRUI.h"

bool ZRApp::Shutdown()
{
    memCard->Shutdown();  // It may be writing the save text.
    fmv->Stop();
    GDestroy();
    bopDestroy();
    DestroySaveText();  // Not before the objects' "onUnld" scripts have run.
    animationMgr->UnloadAll();

    font->Shutdown();
    debugOut->Shutdown();
    profiling->Shutdown();
    exception->Shutdown();
    loadScreen->Shutdown();
    spriteListMgr->Shutdown();
    render2D->Shutdown();
    inputManager->Shutdown();
    fileIO->Shutdown();
    textureMgr->Shutdown();
    renderTarget->Shutdown();
    render->Shutdown();
    ui->Shutdown();
    geoMgr->Shutdown();
    system->UnloadDrivers();
    display->Shutdown();
    audio->Shutdown();

    SystemClosedownModules();
    SystemClosedownMemory();
    return true;
}
