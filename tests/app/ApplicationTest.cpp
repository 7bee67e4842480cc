/*
 * Tests the frame clock's arithmetic and the life of the application from start to shutdown. The
 * lighter tests use a TestApp or a TestWorld, while the others copy the sample disc to a temporary
 * folder and run a ZRApp inside host::Run. There, interrupts raised at set times stand in for the
 * player, tapping Return at three seconds to get past the strap screen. Tests that own a ZRApp set
 * g_App back to null before it goes out of scope, because the next test must not find a pointer to
 * a dead object.
 */
#include "app/Boot.h"
#include "app/Controllers.h"
#include "app/FrameClock.h"
#include "app/Modules.h"
#include "engine/services/render/GRenderMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "game/GParametric_BOP.h"
#include "graphics/display/ZRDisplay.h"
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRMemory.h"
#include "platform/core/ZRSystem.h"
#include "tests/support/Playthrough.h"
#include "tests/support/TestApp.h"
#include "tests/support/engine/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

// The disc's system files, and the least that a game can start from: a scene table, a Global script and a start scene.
std::string StartableDisc(const TempFolder& folder)
{
    // The sample is copied first, so that the world is written into the temporary copy and the
    // shared sample stays as it is.
    std::filesystem::copy(SampleDiscFolder(), folder.Path("disc"), std::filesystem::copy_options::recursive);
    WriteWorld(disc::DiscFolder(folder.Path("disc")), {{"GLOBAL"}, {"A"}}, {disc::scene::Scene("G_Start")});
    return folder.Path("disc");
}

TEST(FrameClock, AnImpossibleStepCountsAsOneFrame)
{
    // 1.0001 lies just past the limit of 1 second. NAN is here because each ordered comparison
    // with it is false, so a plain range test written the wrong way round would let it through.
    for (const float step : {2.5f, 1.0001f, -0.1f, NAN})
        EXPECT_FLOAT_EQ(ClampFrameStep(step), 1.0f / 60) << step;
    // Both ends of the range, 0 and 1, are themselves valid steps and come back unchanged.
    for (const float step : {0.0f, 0.02f, 1.0f})
        EXPECT_EQ(ClampFrameStep(step), step);
}

TEST(FrameClock, GoingBackCountsAReset)
{
    // The second number counts resets. An equal time is no reset, 4 after 5 is one, and a negative
    // time also counts once but is stored as 0.
    EXPECT_EQ(AdvanceEngineTime({5.0, 1}, 6.0), (SEngineTime{6.0, 1}));
    EXPECT_EQ(AdvanceEngineTime({5.0, 1}, 5.0), (SEngineTime{5.0, 1}));
    EXPECT_EQ(AdvanceEngineTime({5.0, 1}, 4.0), (SEngineTime{4.0, 2}));
    EXPECT_EQ(AdvanceEngineTime({5.0, 1}, -4.0), (SEngineTime{0.0, 2}));
}

TEST(Application, ClosingDownTwiceIsHarmlessAndSparesTheHeaps)
{
    const TestApp app;
    ASSERT_NE(g_App->timer, nullptr);
    SystemClosedownModules();
    SystemClosedownModules();
    // The timer is gone after closing down, but both memory pointers remain, so a second call
    // still finds them.
    EXPECT_EQ(g_App->timer, nullptr);
    EXPECT_NE(g_App->memoryManager, nullptr);
    EXPECT_NE(g_App->secondHeap, nullptr);
}

TEST(Application, AButtonPressedBeforeTheApplicationExistsIsDropped)
{
    // The callbacks below must cope with a null g_App, so this would prove nothing if an earlier
    // test had left the pointer set.
    ASSERT_EQ(g_App, nullptr);
    ResetCallback();
    PowerCallback();

    const TestApp app;
    ResetCallback();
    EXPECT_TRUE(g_App->resetRequested);
    // Only the reset was pressed again, so a remembered power press from before the start would
    // show up here.
    EXPECT_FALSE(g_App->powerRequested);
    PowerCallback();
    EXPECT_TRUE(g_App->powerRequested);
}

TEST(Application, TheRemotesDriverTakesItsMemoryFromTheSecondHeap)
{
    const TestApp app;
    const size_t mainFree = g_App->mainHeap->TotalMemoryFree();
    const size_t secondFree = g_App->secondHeap->TotalMemoryFree();
    void* block = WIIPadAlloc(4000);
    ASSERT_NE(block, nullptr);
    // At least, not exactly, since a heap may spend some bytes on its own bookkeeping.
    EXPECT_GE(secondFree - g_App->secondHeap->TotalMemoryFree(), 4000u);
    EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), mainFree);

    EXPECT_EQ(WIIPadFree(block), 1);
    // Compared exactly: freeing must give back the bookkeeping as well as the 4000 bytes.
    EXPECT_EQ(g_App->secondHeap->TotalMemoryFree(), secondFree);
    // Freeing null also reports success.
    EXPECT_EQ(WIIPadFree(nullptr), 1);
}

// Under the sanitizers this is also the proof that a whole life of the game leaks nothing.
TEST(Application, StartsRunsFramesAndShutsDownWhenAskedToQuit)
{
    const TempFolder folder;
    const TestHost console({.discFolder = StartableDisc(folder), .language = host::Language::Spanish});
    ZRApp app;
    host::Interrupt skipStrapScreen([] { host::RunCommand("tap Return"); });
    skipStrapScreen.RaiseAt(3 * host::kTicksPerSecond);
    host::Interrupt quit([] { g_App->quit = true; });
    // Two seconds after the tap on Return, so that frames are run before the quit.
    quit.RaiseAt(5 * host::kTicksPerSecond);

    // The cause tells a normal return from any other way in which the run may end.
    EXPECT_EQ(host::Run([&] { RunApplication(app); }).cause, host::Ending::Cause::Returned);
    EXPECT_EQ(g_AppSettings.appName, "Cornerbeat");
    EXPECT_EQ(app.system, nullptr);
    EXPECT_EQ(app.memoryManager, nullptr);
    EXPECT_EQ(app.mainHeap, nullptr);
    g_App = nullptr;
}

/// Starts the game on the sample disc, past the wrist-strap screen, runs `body` and shuts the game down.
void WithStartedApplication(const std::function<void(ZRApp&)>& body)
{
    const TempFolder folder;
    const TestHost console({.discFolder = StartableDisc(folder)});
    ZRApp app;
    host::Interrupt skipStrapScreen([] { host::RunCommand("tap Return"); });
    skipStrapScreen.RaiseAt(3 * host::kTicksPerSecond);

    const auto run = [&] {
        StartApplication(app);
        body(app);
        // A failed ASSERT in `body` returns from `body` alone, so the shutdown still takes place.
        app.Shutdown();
    };
    EXPECT_EQ(host::Run(run).cause, host::Ending::Cause::Returned);
    g_App = nullptr;
}

// Once the game has quit, a frame moves the clocks on, by a step that is clamped as ever, and draws nothing.
TEST(Application, AFrameAfterTheQuitOnlyAdvancesTheClocks)
{
    WithStartedApplication([](ZRApp& app) {
        ASSERT_TRUE(RunFrame(app));
        app.quit = true;
        // One pause on each side of the 1-second limit: after 0.5 the clock moves by the measured
        // step, after 2.0 by 1/60.
        for (const double pause : {0.5, 2.0}) {
            host::Sleep(host::SecondsToTicks(pause));
            const float gameTime = GParametric_BOP::globalTime;
            const uint32_t frames = app.display->GetFrameCount();
            // The result tells the caller that the game is over, although the clocks still move
            // on.
            EXPECT_FALSE(RunFrame(app));
            const float step = pause < 1.0 ? app.frameStep : 1.0f / 60;
            EXPECT_NEAR(GParametric_BOP::globalTime - gameTime, step, 1e-4f) << pause;
            EXPECT_EQ(app.display->GetFrameCount(), frames);
        }
        // frameStep keeps the measured time. The clamping affects just the step that is added to
        // the game clock.
        EXPECT_GE(app.frameStep, 2.0f);
    });
}

TEST(Application, LoadsTheGlobalScriptEvenWhenTheSceneTableLacksItsScene)
{
    disc::scene::Scene global("G_Start");
    global.Add("keeper");
    // The table names "Lobby" where the other tests have "GLOBAL", yet the objects of the Global
    // script must be there.
    const TestWorld world({{"Lobby"}, {"A"}}, {global});
    EXPECT_NE(g_pGlobalRoot->GetObj("keeper"), nullptr);
    EXPECT_STREQ(gSceneMan.getActiveSceneName(), "A");
}

TEST(Application, StartsTheRenderManagersWithItsPicturesDefaults)
{
    WithStartedApplication([](ZRApp&) {
        EXPECT_EQ(GRenderMan::GetCameraTargetFlags(), 0u);
        EXPECT_EQ(GRenderMan::GetShadowQuality(), 480);
        EXPECT_EQ(GRenderMan::GetDefaultClearColor(), (Color{254, 206, 96, 255}));
    });

    const struct {
        bool flagTwo, flagOne;
        uint32_t flags;
    } cases[] = {{true, false, 2}, {false, true, 1}, {true, true, 3}};
    // The two switches become separate bits, 2 and 1, so both together give 3.
    for (const auto& c : cases) {
        GRenderMan::InitEnvironmentDefaults(c.flagTwo, c.flagOne, 240, Color::Black);
        EXPECT_EQ(GRenderMan::GetCameraTargetFlags(), c.flags);
    }
}

TEST(Application, ScriptsThatRunOnTheWayOutStillHaveTheSaveText)
{
    using namespace disc::scene;
    const TempFolder folder;
    std::filesystem::copy(SampleDiscFolder(), folder.Path("disc"), std::filesystem::copy_options::recursive);
    Scene global("G_Start");
    global.On("onLoad", {Do("SHUTDOWN")});
    // The root asks for the shutdown as soon as it loads, so no quit interrupt is needed. The
    // unloading that follows runs these two actions, which need the save text to exist still at
    // that point.
    global.Add("options").On("onUnld", {Do("LOAD_CONFIGS"), Do("IO_SAVE_BUFFER")});
    WriteWorld(disc::DiscFolder(folder.Path("disc")), {{"GLOBAL"}, {"A"}}, {global});

    const TestHost console({.discFolder = folder.Path("disc")});
    ZRApp app;
    host::Interrupt skipStrapScreen([] { host::RunCommand("tap Return"); });
    skipStrapScreen.RaiseAt(3 * host::kTicksPerSecond);
    EXPECT_EQ(host::Run([&] { RunApplication(app); }).cause, host::Ending::Cause::Returned);
    g_App = nullptr;
}

}  // namespace
