// The way out when the game quits: the game, the engine, the services, and the heaps last.

#include "engine/core/GTweak.h"
#include "game/SaveText.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/app/Modules.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/ZRFileIO.h"

bool ZRApp::Shutdown()
{
    DestroySaveText();
    GDestroy();
    textureMgr->Shutdown();
    fileIO->Shutdown();
    display->Shutdown();
    audio->Shutdown();
    SystemClosedownModules();
    SystemClosedownMemory();
    return true;
}
