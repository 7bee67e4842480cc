/*
 * Runs the real services and engine without a player, so that generated files can be tried one
 * after another in one process. The constructor puts the small disc in place and starts everything
 * once. After that a caller goes through StartGame, Play, perhaps Draw, and Clear, and may repeat
 * this. The flag m_inGame links these steps: without a game, Play updates only the services, and
 * Clear unloads only assets.
 */
#include "tests/fuzz/Console.h"

#include "app/Controllers.h"
#include "app/Drawing.h"
#include "app/FirstScenes.h"
#include "engine/core/GRandom.h"
#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/core/GUpdateGame.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/GTweakVSL.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/animation/IAnimationMan.h"
#include "engine/services/render/GRenderGame.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "engine/services/text/GStringDatabase.h"
#include "game/GameTypes.h"
#include "game/SaveText.h"
#include "game/actions/GameActions.h"
#include "graphics/geometry/ZRAnimationMgr.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRMemory.h"
#include "platform/input/ZRInputManager.h"
#include "platform/movie/ZRFmv.h"
#include "platform/storage/Device.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRPopups.h"
#include "tests/fuzz/SmallDisc.h"

namespace fuzz {
namespace {

// Play takes these in turn and starts over after the last: with m_frame at 12 it presses entry 2,
// "Return".
constexpr const char* kKeys[] = {"Down", "A", "Return", "E", "Right", "D", "Up", "Q", "Escape", "J"};

void LeaveGame()
{
    for (const GScope scope : {GScope::World, GScope::Global, GScope::Spawnable}) {
        GReset(scope);
    }
    g_sequencePlayer.Reset();
    g_actionRegistry.Reset_ForScene(nullptr);
    IMidLayer::connectToAnimMan().StopStream();
    gSceneMan.shutdown();
    gStringDB.destroy();
    ClearSaveText();
    g_bPaused = false;
}

}  // namespace

Console& Console::Get()
{
    static Console console;
    return console;
}

Console::Console() : TestGraphics({.saveKey = "small"})
{
    // The files go in before the services start, so that whatever a service reads while starting
    // is there.
    for (const DiscFile& file : SmallDisc())
        data.Write(file.path, file.bytes);
    StartControllerLibraries();
    StartInput(*g_App->inputManager);
    g_App->popups->Init();
    g_App->audio->Init(kDiscDevice);
    g_App->fmv->Init();
    StartText(*g_App);

    constexpr int32_t kPreparedSpawnSlots = 2;
    GRegisterDataSets(kPreparedSpawnSlots);
    for (const GScope scope : kScopes)
        bopReset(scope);
    bopRegisterObjectSets();
    bopRegisterActions();
    CreateSaveText();
    gLoadSaveMan.SetCustomIOBuffer({g_cCustomSaveData, kSaveTextSize});
    gLoadSaveMan.SetResultCallback(IOCallBack);
}

Console::~Console()
{
    GDestroy();
    bopDestroy();
    DestroySaveText();
    g_App->inputManager->Shutdown();
}

void Console::StartGame()
{
    // The same first key and the same random seed for each game let an input repeat its run. m_now
    // is not set back and goes on from the game before.
    m_frame = 0;
    GUpdateRandomizer(1);
    g_App->audio->LoadSoundBank("small", "small");
    g_App->audio->SetBank("small");
    g_App->audio->LoadStreamBank("small", "small");
    g_App->audio->SetStreamBank("small");
    gStringDB.loadLocalisedBlock("small");
    LoadFirstScenes();
    m_inGame = true;
}

void Console::Play(int frames, double consoleStep)
{
    for (; frames > 0; --frames) {
        const std::string key = kKeys[m_frame++ % std::size(kKeys)];
        host::RunCommand("down " + key);
        // Console time and engine time are separate. Twenty frames move the engine on by 20 * 0.05
        // = 1 second, but by default the console sleeps for only 20 * 0.002 = 0.04 seconds.
        host::Sleep(host::SecondsToTicks(consoleStep));
        g_App->frameStep = kStep;
        g_App->inputManager->pollAnalog = true;
        g_App->inputManager->Update();
        // The key is let go only after the input update, which therefore finds it held down.
        host::RunCommand("up " + key);
        g_App->fileIO->Update(1);
        g_App->audio->Update();
        if (GIsFmvPlaying())
            g_App->fmv->Update();
        if (m_inGame) {
            bopUpdateInputActions();
            m_now.seconds += kStep;
            GUpdateGame(kStep, m_now);
            GUpdateRenderGame(kStep);
        }
    }
}

void Console::Draw()
{
    g_App->display->BeginFrame();
    GRenderGame();
    g_App->spriteListMgr->RenderSpriteLists();
    g_App->display->EndFrame();
}

void Console::Clear()
{
    // The exchange makes LeaveGame run once for each StartGame, so a second Clear is harmless to
    // the engine. The engine goes first, while the assets that its objects use are still loaded.
    if (std::exchange(m_inGame, false))
        LeaveGame();
    g_App->fmv->Stop();
    g_App->audio->EndAllStreams();
    g_App->audio->UnloadAllStreamBanks();
    g_App->audio->UnloadAllSoundBanks();
    g_App->animationMgr->UnloadAll();
    g_App->geoMgr->Shutdown();
    g_App->textureMgr->UnloadTextureSet("small");
    g_App->textureMgr->UnloadTextureSet("member");
}

int32_t Console::BlocksInUse()
{
    // With 10 allocations and 7 frees, 3 blocks are in use. Comparing the sum before and after a
    // run shows what stayed behind.
    const auto blocks = [](const ZRMemory* heap) { return heap->GetAllocationCount() - heap->GetFreeCount(); };
    return static_cast<int32_t>(blocks(g_App->mainHeap) + blocks(g_App->secondHeap));
}

}  // namespace fuzz
