/*
 * Checks the on-screen report of failed assertions, the debug text panes and the record of frame
 * times. AssertAt raises a report in the middle of a test and lets a timed interrupt press the key
 * that closes it. The assertion tests share the handler's global list of ignored places, which the
 * first of them fills, so the second compares with the count it finds.
 */
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "platform/core/ZRTimer.h"
#include "platform/core/debug/Abort.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/core/debug/ZRProfiling.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestControllers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// Raises an assertion, answers it with a key after a while, and tells whether it waited for that.
bool AssertAt(uint32_t line, const char* answer)
{
    static constexpr char kFile[] = "a/rather/long/path/to/some/Source.cpp";
    // The report blocks until a key is pressed, so the key has to come from an interrupt. A second
    // abort is raised first and must return while the outer report is up, or the key would not be
    // pressed.
    host::Interrupt player(
        [](void* command) {
            ZR_OnscreenAbortVector(AbortCode::Abort, kFile, 99, "Nested", "false", nullptr);
            host::RunCommand(static_cast<const char*>(command));
        },
        const_cast<char*>(answer));
    player.RaiseAfter(host::kTicksPerSecond / 5);
    ZR_OnscreenAbortVector(AbortCode::Assert, kFile, line, "Test", "x > 0", "x is %d", -1);
    // A place on the ignore list returns at once, with the interrupt still waiting, and gives
    // false.
    return !player.IsPending();
}

TEST(AbortHandler, ShowsItsReportAndRemembersEightPlacesToIgnore)
{
    TestControllers game;
    game->CreateNewFocus("Game");
    game->SetFocus("Game");
    EXPECT_TRUE(AssertAt(0, "tap Return"));
    EXPECT_GT(std::ranges::count_if(host::ReadFinishedFrame().pixels, [](GXColor c) { return c.r > 200; }), 2000);
    EXPECT_STREQ(game->GetFocus(), "Game");
    EXPECT_FALSE(g_InAssert);

    EXPECT_EQ(ZR_DbgDivideByZero, 1);
    EXPECT_EQ(NIgnored, 0u);

    for (uint32_t line = 0; line < 10; ++line)
        EXPECT_TRUE(AssertAt(line, "tap Right Shift")) << line;
    EXPECT_EQ(NIgnored, 8u);
    EXPECT_EQ(LineList[7], 7u);
    for (uint32_t line = 0; line < 10; ++line)
        EXPECT_EQ(AssertAt(line, "tap Return"), line >= 8) << line;
    EXPECT_FALSE(Aborting);
}

// The report needs the debug font, which is started well after the handler is installed.
TEST(AbortHandler, GoesOnAtOnceWhileThereIsNothingToDrawWith)
{
    const TestApp app;
    const uint32_t ignored = NIgnored;
    // Cleared first, since an earlier report may have left it at 1.
    ZR_DbgDivideByZero = 0;
    ZR_OnscreenAbortVector(AbortCode::Assert, "File.cpp", 1, "Test", "false", nullptr);
    EXPECT_EQ(ZR_DbgDivideByZero, 1);
    EXPECT_FALSE(g_InAssert);
    EXPECT_FALSE(Aborting);
    EXPECT_EQ(NIgnored, ignored);
}

TEST(DebugOutput, HoldsEmptyTextForEachPaneAndOneMoreAndAnEmptyCellTableInTheMainHeap)
{
    const TestApp app;
    ZRDebugOut& out = *g_App->debugOut;
    const size_t requested = g_App->mainHeap->GetRequestedBytes(0);
    ZRDebugOut::s_DebugCurPane = 3;
    out.Init(2);
    // Init(2) takes three texts of 6400 bytes and 80 cells of 4 bytes, 19520 bytes together.
    EXPECT_EQ(g_App->mainHeap->GetRequestedBytes(0), requested + 3 * 6400 + 80 * 4);
    EXPECT_TRUE(out.IsEnabled());
    ASSERT_NE(out.GetFocus(), nullptr);
    EXPECT_STREQ(out.GetFocus()->GetName(), "DebugMenu");
    EXPECT_EQ(out.GetPaneCount(), 2u);
    EXPECT_EQ(out.GetCurrentPane(), 0);
    EXPECT_EQ(ZRDebugOut::s_DebugCurPane, 0);
    EXPECT_EQ(std::ranges::count(out.GetTextStorage(), 0), 3 * 6400);
    EXPECT_EQ(std::ranges::count(out.GetCellTable(), -1), 80);

    out.SetScale(1.5f, 2.0f);
    EXPECT_EQ(out.GetScaleX(), 1.5f);
    EXPECT_EQ(out.GetScaleY(), 2.0f);

    out.Shutdown();
    EXPECT_EQ(g_App->mainHeap->GetRequestedBytes(0), requested);
}

TEST(Profiling, TheNinthFrameReplacesTheFirst)
{
    const TestApp app;
    host::Sleep(host::kTicksPerSecond);
    g_App->profiling->FPSInit();
    EXPECT_EQ(g_App->profiling->GetStartTime(), g_App->timer->GetTime());
    // Frame n lasts n seconds, so a stored time tells which frame it came from. With eight places
    // the ninth frame lands in place 0, while place 1 still holds the second.
    for (int seconds = 1; seconds <= 9; ++seconds) {
        host::Sleep(seconds * host::kTicksPerSecond);
        g_App->profiling->FPSUpdate();
    }
    EXPECT_NEAR(g_App->profiling->GetFrameTimes()[0], 9.0, 1e-5);
    EXPECT_NEAR(g_App->profiling->GetFrameTimes()[1], 2.0, 1e-5);
}

}  // namespace
