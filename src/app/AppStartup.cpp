// From the bare services to the first scene. The order matters throughout.

#include "app/Controllers.h"
#include "app/Drawing.h"
#include "app/FirstScenes.h"
#include "app/GameTitle.h"
#include "app/SaveDialogs.h"
#include "engine/core/GRandom.h"
#include "engine/core/GTweak.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/IRenderingEngine.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "game/GameTypes.h"
#include "game/SaveText.h"
#include "game/actions/GameActions.h"
#include "graphics/Color.h"
#include "graphics/display/ZRDisplay.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/AppSettings.h"
#include "platform/core/IdleServices.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRTimer.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/core/debug/ZRProfiling.h"
#include "platform/input/ZRInputManager.h"
#include "platform/movie/ZRFmv.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRLoadScrn.h"
#include "platform/ui/ZRPopups.h"
#include "platform/ui/ZRUI.h"

namespace {

// SystemInit writes both sizes into the settings, from where CreateApplication hands them to
// SystemStartupModules. 17 << 20 is 17 MiB, or 17,825,792 bytes; a size of zero would bring in
// CreateApplication's default instead.
constexpr uint32_t kMainHeapSize = 17 << 20;
constexpr uint32_t kSecondHeapSize = 50 << 20;
constexpr int32_t kPreparedSpawnSlots = 256;
constexpr uint32_t kSmallDmaBufferSize = 0x2000;
constexpr uint32_t kLargeDmaBufferSize = 0x4000;
constexpr int32_t kShadowQuality = 480;
constexpr Color kBackground{254, 206, 96};

void StartDebugAids(ZRApp& app)
{
    constexpr uint32_t kDebugPanes = 1;
    app.debugOut->Init(kDebugPanes);
    app.profiling->Init();
    app.profiling->FPSInit();
    app.exception->Init();
}

void StartFiles(ZRApp& app)
{
    constexpr uint32_t kStreamCount = 10;
    app.fileIO->Init();
    app.fileIO->MountDevice("", kDiscDevice, kDataFolder, kDeviceUsesArchives);
    // Takes the device that the line above mounts, so it cannot move before it.
    app.system->LoadDrivers(kDiscDevice);
    app.fileIO->InitMultistream(kStreamCount);
}

void RegisterGame()
{
    for (const GScope scope : kScopes)
        bopReset(scope);
    bopRegisterObjectSets();
    bopRegisterActions();
}

void StartDebugConsole(ZRDbgConsole& console)
{
    console.Init();
    console.RegisterMidlayerSendCallback(GLoadSaveMan::RemoteObjectRequest);
    console.RegisterMidlayerRecvCallback(GLoadSaveMan::RemoteObjectApply);
}

void StartSaveText()
{
    CreateSaveText();
    gLoadSaveMan.SetCustomIOBuffer({g_cCustomSaveData, kSaveTextSize});
    gLoadSaveMan.SetResultCallback(IOCallBack);
}

}  // namespace

// CreateApplication calls this before it makes the heaps and the services, so it may touch nothing
// but the settings: the application's service slots are still unfilled.
void ZRApp::SystemInit()
{
    g_AppSettings.mainHeapSize = kMainHeapSize;
    g_AppSettings.secondHeapSize = kSecondHeapSize;
    g_AppSettings.appName = kGameTitle;
}

// Starts the services that SystemStartupModules has created. It returns only true: a disc that
// fails one of the checks ends the session inside that check.
bool ZRApp::Init()
{
    IMidLayer::connectToRenderingEngine().Init();
    system->SetLanguage();
    dma->Init(kSmallDmaBufferSize, kLargeDmaBufferSize);
    StartDisplay(*this);
    StartDebugAids(*this);
    StartFiles(*this);
    // Needs the disc that StartFiles has mounted, and comes before input and drawing so that a
    // disc without its scenes stops the start-up early.
    RefuseDiscWithoutScenes();
    StartInput(*inputManager);
    StartDrawingServices(*this);
    system->ShowWristStrapScreen(true);

    // The font comes off the disc and draws into the sprite list of render2D, so both StartFiles
    // and StartDrawingServices have to be done.
    StartText(*this);
    loadScreen->Init();
    popups->Init();
    audio->Init(kDiscDevice);
    ui->Init();
    fmv->Init();

    fileIO->keepLoadScreenAlive = true;
    GRenderMan::InitEnvironmentDefaults(false, false, kShadowQuality, kBackground);
    display->SetBackgroundColour(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    GRegisterDataSets(kPreparedSpawnSlots);

    // Stays set while the first scenes load and is cleared after EndInputStartup.
    // keepLoadScreenAlive, set above, is not cleared in this function.
    fileIO->keepInputAlive = true;
    inputManager->SetNumberJoypadsInUse(1);
    StartDebugConsole(*dbgConsole);
    RegisterGame();
    // The table has to be read first: the next check asks it for the start scene, and
    // LoadStartScenes looks up both of its scenes in it.
    ReadSceneTableOrRefuseDisc();
    RefuseDiscWithoutStartScene();
    StartSaveText();
    LoadStartScenes();
    EndInputStartup(*inputManager);
    fileIO->keepInputAlive = false;

    MapActionButtons();
    GUpdateRandomizer(timer->GetTimeInMicroseconds());
    ui->SetFlags(0);
    SetUpSaveDialogs(*memCard);
    SetUpControllerAlerts(*inputManager);
    return true;
}
