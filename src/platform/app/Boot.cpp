/*
 * Brings the application up, runs it frame by frame until Update returns false, then shuts it
 * down. StartApplication readies disc and video before CreateApplication sets up the system, the
 * second memory's heap and the modules; Init follows.
 */
#include "platform/app/Boot.h"

#include "host/os/OSMemory.h"
#include "host/os/OSSystem.h"
#include "host/storage/DVD.h"
#include "host/video/VI.h"
#include "platform/app/Controllers.h"
#include "platform/app/Modules.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"
#include "platform/core/ZRTimer.h"
#include "platform/core/debug/Abort.h"

namespace {

constexpr uint32_t kDefaultMainHeapSize = 16 << 20;
constexpr uint32_t kDefaultSecondHeapSize = 52 << 20;

// The system service acts on these flags when it is safe to.
void ResetCallback()
{
    g_App->resetRequested = true;
}

void PowerCallback()
{
    g_App->powerRequested = true;
}

}  // namespace

void CreateApplication(ZRApp& app)
{
    // Set before the callbacks are registered, because both write through it.
    g_App = &app;
    app.SystemInit();
    OSSetPowerCallback(PowerCallback);
    OSSetResetCallback(ResetCallback);

    g_WiiMem2Heap = MEMCreateExpHeapEx(OSGetMEM2ArenaLo(), OSGetMEM2ArenaHi() - OSGetMEM2ArenaLo());
    const AppSettings& settings = g_AppSettings;
    // A size of 0 in the settings selects the default: 16 << 20 is 16,777,216 bytes.
    SystemStartupModules(settings.mainHeapSize != 0 ? settings.mainHeapSize : kDefaultMainHeapSize,
                         settings.secondHeapSize != 0 ? settings.secondHeapSize : kDefaultSecondHeapSize);
}

void StartApplication(ZRApp& app)
{
    DVDInit();
    VIInit();
    ZR_DbgAbortVector = ZR_OnscreenAbortVector;
    CreateApplication(app);
    StartControllerLibraries();
    app.Init();
    // Taken after Init, so that the time spent loading does not count towards the first frame's
    // step.
    app.frameTime = app.timer->GetTime();
    app.mainHeap->StartMemTrace();
}

bool RunFrame(ZRApp& app)
{
    const double now = app.timer->GetTime();
    // Subtracted as doubles and only then narrowed, which keeps short steps exact after long
    // running: 100.02 - 100.00 gives 0.02.
    app.frameStep = static_cast<float>(now - app.frameTime);
    app.frameTime = now;
    return app.Update(app.frameStep, app.frameTime);
}

void RunApplication(ZRApp& app)
{
    StartApplication(app);
    while (RunFrame(app)) {
    }
    app.Shutdown();
}
