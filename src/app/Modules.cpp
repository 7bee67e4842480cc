/*
 * Fills and empties the service slots of g_App, which must be set before any of these functions
 * runs. SystemStartupModules makes the memory manager and its heaps ahead of all other services,
 * and only constructs them; ZRApp::Init starts them later. Closing down is split in two so that
 * the heaps can outlive the services: SystemClosedownModules first, then SystemClosedownMemory.
 */
#include "app/Modules.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "graphics/geometry/ZRAnimationMgr.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/render/ZRLightMgr.h"
#include "graphics/render/ZRMaterialMgr.h"
#include "graphics/render/ZRRender.h"
#include "graphics/render/ZRRenderTarget.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/Device.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/IdleServices.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemoryManager.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRTimer.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/core/debug/ZRProfiling.h"
#include "platform/input/ZRInputManager.h"
#include "platform/movie/ZRFmv.h"
#include "platform/storage/ZRDiscError.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/storage/ZRMemCard.h"
#include "platform/ui/ZRLoadScrn.h"
#include "platform/ui/ZRPopups.h"
#include "platform/ui/ZRUI.h"
#include "platform/util/ZRRandom.h"

namespace {

// Takes the class to construct from the slot's own type. The slot has to be empty, as an object it
// already held would not be deleted.
template <typename Service, typename... Arguments>
void Create(Service*& slot, Arguments... arguments)
{
    slot = new Service(arguments...);
}

// An empty slot is fine, since deleting null does nothing. Clearing the slot means that a second
// closedown finds nothing left to delete.
template <typename Service>
void Delete(Service*& slot)
{
    delete slot;
    slot = nullptr;
}

}  // namespace

void SystemStartupModules(uint32_t mainHeapSize, uint32_t secondHeapSize)
{
    ZRApp& app = *g_App;
    Create(app.memoryManager);
    // Ends the session on failure, so the services below are created only when both heaps exist.
    if (!app.memoryManager->Init(mainHeapSize, secondHeapSize))
        host::Fail("there is not enough memory for the game's heaps");

    Create(app.dma);
    Create(app.system);
    Create(app.display);
    Create(app.font);
    Create(app.inputManager);
    Create(app.fileIO);
    Create(app.memCard);
    Create(app.timer);
    Create(app.audio);
    Create(app.discError);
    Create(app.fmv);
    Create(app.exception);
    Create(app.profiling);
    // Calls into the system and the timer, so both have to be created above this line. They are
    // used here before ZRApp::Init has run.
    Create(app.random, static_cast<int8_t>(app.system->GetSystemTime().second), app.timer->GetTimeInMilliseconds());
    Create(app.render);
    Create(app.renderTarget);
    Create(app.textureMgr);
    Create(app.materialMgr);
    Create(app.lightMgr);
    Create(app.animationMgr);
    Create(app.geoMgr);
    Create(app.spriteListMgr);
    Create(app.render2D);
    Create(app.popups);
    Create(app.ui);
    Create(app.network);
    Create(app.dbgConsole);
    Create(app.loadScreen);
    Create(app.debugOut);
    Create(app.debugPopups);
}

void SystemClosedownModules()
{
    ZRApp& app = *g_App;
    // The order is not the reverse of creation: the display goes first and the dma service late. A
    // destructor must therefore not reach for a service deleted above its own line, whose slot is
    // already null.
    Delete(app.display);
    Delete(app.font);
    Delete(app.inputManager);
    Delete(app.fileIO);
    Delete(app.memCard);
    Delete(app.timer);
    Delete(app.audio);
    Delete(app.discError);
    Delete(app.fmv);
    Delete(app.popups);
    Delete(app.debugPopups);
    Delete(app.debugOut);
    Delete(app.exception);
    Delete(app.profiling);
    Delete(app.system);
    Delete(app.random);
    Delete(app.render);
    Delete(app.renderTarget);
    Delete(app.textureMgr);
    Delete(app.materialMgr);
    Delete(app.lightMgr);
    Delete(app.animationMgr);
    Delete(app.geoMgr);
    Delete(app.dma);
    Delete(app.spriteListMgr);
    Delete(app.render2D);
    Delete(app.ui);
    Delete(app.network);
    Delete(app.dbgConsole);
    Delete(app.loadScreen);
}

void SystemClosedownMemory()
{
    // The check is for the Shutdown call, which goes through the pointer; Delete copes with null
    // by itself.
    if (g_App->memoryManager)
        g_App->memoryManager->Shutdown();
    Delete(g_App->memoryManager);
}
