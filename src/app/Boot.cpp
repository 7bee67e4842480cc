#include "app/Boot.h"

#include "app/Controllers.h"
#include "app/Modules.h"
#include "host/os/OSMemory.h"
#include "host/os/OSSystem.h"
#include "host/storage/DVD.h"
#include "host/video/VI.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRMemory.h"
#include "platform/core/ZRTimer.h"
#include "platform/core/debug/Abort.h"
#include "platform/util/Report.h"

namespace {

constexpr uint32_t kDefaultMainHeapSize = 16 << 20;
constexpr uint32_t kDefaultSecondHeapSize = 52 << 20;

// Loads and stores of paired singles through the registers 2 to 5 convert unsigned bytes, unsigned halves, signed bytes
// and signed halves, unscaled. The console's movie decoder and Home menu load and store through them.
constexpr uint32_t kQuantisedU8 = 0x00040004;
constexpr uint32_t kQuantisedU16 = 0x00050005;
constexpr uint32_t kQuantisedS8 = 0x00060006;
constexpr uint32_t kQuantisedS16 = 0x00070007;

void SetQuantisationRegisters()
{
    OSSetGQR(2, kQuantisedU8);
    OSSetGQR(3, kQuantisedU16);
    OSSetGQR(4, kQuantisedS8);
    OSSetGQR(5, kQuantisedS16);
}

}  // namespace

// The system service acts on these flags when it is safe to. The callbacks are installed before the application
// object exists, and a press that comes before it would write through a null pointer: that press is dropped.
void ResetCallback()
{
    if (g_App)
        g_App->resetRequested = true;
}

void PowerCallback()
{
    if (g_App)
        g_App->powerRequested = true;
}

void CreateApplication(ZRApp& app)
{
    g_App = &app;
    ForgetReportedFiles();
    app.SystemInit();

    g_WiiMem2Heap = MEMCreateExpHeapEx(OSGetMEM2ArenaLo(), OSGetMEM2ArenaHi() - OSGetMEM2ArenaLo());
    const AppSettings& settings = g_AppSettings;
    SystemStartupModules(settings.mainHeapSize != 0 ? settings.mainHeapSize : kDefaultMainHeapSize,
                         settings.secondHeapSize != 0 ? settings.secondHeapSize : kDefaultSecondHeapSize);
}

void StartApplication(ZRApp& app)
{
    OSInit();
    SetQuantisationRegisters();
    OSSetPowerCallback(PowerCallback);
    OSSetResetCallback(ResetCallback);
    DVDInit();
    DVDSetAutoFatalMessaging(true);
    VIInit();
    ZR_DbgAbortVector = ZR_OnscreenAbortVector;
    CreateApplication(app);
    StartControllerLibraries();
    app.Init();
    app.frameTime = app.timer->GetTime();
    app.mainHeap->StartMemTrace();
}

bool RunFrame(ZRApp& app)
{
    const double now = app.timer->GetTime();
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
