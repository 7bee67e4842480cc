/*
 * Runs the display against the host's GX and VI and checks modes, pacing, clearing, shutdown and
 * the hang report. The display tests create a TestApp first, because StartDisplay and RunFrames
 * work on the global g_App. Retrace counts, ticks and draw tokens show where a frame had to wait.
 * FrameQueue is tested by itself at the end.
 */
#include "graphics/display/HALDisplay.h"
#include "host/graphics/GX.h"
#include "host/os/Interrupt.h"
#include "host/video/VI.h"
#include "platform/core/AppSettings.h"
#include "tests/support/Pictures.h"
#include "tests/support/TestApp.h"

namespace {

using host::TvStandard;

ZRDisplay& StartDisplay(uint32_t flags = 0)
{
    EXPECT_TRUE(g_App->display->Init(640, 528, 640, 528, 4, flags));
    return *g_App->display;
}

void RunFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        g_App->display->BeginFrame();
        g_App->display->EndFrame();
    }
}

TEST(Display, TheConsoleChoosesTheMode)
{
    const struct {
        TvStandard tv;
        uint32_t flags;
        const GXRenderModeObj& mode;
        int32_t height;
    } cases[] = {
        {TvStandard::Ntsc, kDisplayAntiAliased, GXNtsc480ProgSoft, 480},
        {TvStandard::Pal, kDisplayProgressiveSoft, GXPal528IntDf, 528},
        {TvStandard::Pal, kDisplayAntiAliased, GXPal524IntAa, 264},
        {TvStandard::Pal60, kDisplayProgressive, GXEurgb60Hz480IntDf, 480},
        {TvStandard::Mpal, kDisplayAntiAliased, GXMpal480IntAa, 242},
    };
    for (const auto& c : cases) {
        const TestApp app({.tv = c.tv});
        const ZRDisplay& display = StartDisplay(c.flags);
        // The addresses are compared, so the display must use the very mode object of the table.
        // The flags are only a wish: Pal60 is asked for progressive and gives an interlaced mode.
        EXPECT_EQ(&display.GetHAL()->GetRenderMode(), &c.mode) << c.height;
        EXPECT_EQ(display.GetHeight(), c.height);
        EXPECT_EQ(display.GetVirtualHeight(), 528);
        RunFrames(1);
        EXPECT_EQ(host::ReadFinishedFrame().height, c.height);
    }
}

TEST(Display, IsWideOnlyWhenTheConsoleAndTheCommandLineAgree)
{
    for (const bool console : {false, true}) {
        const TestApp app({.widescreen = console});
        EXPECT_FALSE(StartDisplay().IsAspect16x9());

        g_AppSettings.widescreen = true;
        g_AppSettings.virtualWidth = 853;
        // This width is not taken over: GetWidth stays at the 640 given to Init, while the virtual
        // width follows the settings even when the picture is not wide.
        g_AppSettings.width = 320;
        const ZRDisplay& display = StartDisplay();
        EXPECT_EQ(display.IsAspect16x9(), console);
        EXPECT_EQ(display.GetVirtualWidth(), 853);
        EXPECT_EQ(display.GetWidth(), 640);
    }
}

TEST(Display, RunsOneFrameToARetrace)
{
    // 300 frames last 300 * 1001 / 60000 = 5.005 seconds at the NTSC rate and 300 / 50 = 6 seconds
    // at the PAL rate.
    for (const auto& [tv, seconds] : {std::pair{TvStandard::Ntsc, 5.005}, {TvStandard::Pal, 6.0}}) {
        const TestApp app({.tv = tv});
        const ZRDisplay& display = StartDisplay();
        // These frames fill the queue, which the first frames enter without waiting for a retrace.
        // They would shorten the measured time.
        RunFrames(5);
        const host::Ticks start = host::Now();
        RunFrames(300);
        EXPECT_EQ(host::Now() - start, host::SecondsToTicks(seconds));
        EXPECT_EQ(display.GetFrameCount(), 305u);
    }
}

TEST(Display, AFrameWaitsWhileItsTargetIsOnTheScreen)
{
    const TestApp app;
    StartDisplay();
    const void* bufferA = VIGetNextFrameBuffer();
    const uint32_t start = VIGetRetraceCount();

    // The first frame goes to B at once. The second wants A, and the third queues up behind it.
    RunFrames(3);
    EXPECT_EQ(VIGetRetraceCount(), start);
    EXPECT_EQ(GXReadDrawSync(), 1);

    // The fourth frame has to wait for one retrace. That puts B on the screen and frees A, so the
    // second frame can be drawn and its token 2 arrives.
    g_App->display->BeginFrame();
    EXPECT_TRUE(g_App->display->IsInFrame());
    EXPECT_EQ(VIGetRetraceCount(), start + 1);
    EXPECT_NE(VIGetNextFrameBuffer(), bufferA);
    EXPECT_EQ(GXReadDrawSync(), 2);

    VIWaitForRetrace();
    EXPECT_EQ(VIGetNextFrameBuffer(), bufferA);
    EXPECT_EQ(GXReadDrawSync(), 3);
}

// Long enough for the tokens to wrap at 16 bits and the command queue at its end.
TEST(Display, KeepsItsPaceThroughUnevenFramesAndAWrapOfItsTokens)
{
    const TestApp app;
    StartDisplay();
    // 660 rounds of 100 frames make 66,000 tokens, more than the 65,536 that 16 bits can tell
    // apart. The pauses run from 0 to 54 milliseconds.
    for (int round = 0; round < 660; ++round) {
        RunFrames(100);
        host::Sleep(round % 7 * 9 * host::kTicksPerMillisecond);
    }
    RunFrames(5);
    const uint32_t start = VIGetRetraceCount();
    RunFrames(10);
    EXPECT_EQ(VIGetRetraceCount(), start + 10);
}

TEST(Display, TheBackgroundClearsTheNextFrameButNeverItsAlpha)
{
    const TestApp app;
    ZRDisplay& display = StartDisplay();
    RunFrames(2);
    EXPECT_EQ(host::ReadFinishedFrame().At(0, 0), (GXColor{0, 0, 240, 0}));

    display.SetBackgroundColour(254, 206, 96, 255);
    display.RequestFrameBufferCopy({8, 8, 4, 4});
    RunFrames(2);
    EXPECT_EQ(host::ReadFinishedFrame().At(639, 479), (GXColor{254, 206, 96, 0}));
    // In a 4x4 tile of RGBA8, 32 bytes of alpha and red come before the green and blue pairs, so
    // byte 33 is the blue of the first pixel.
    EXPECT_EQ(display.GetCopyBuffer()[33], 240) << "the blue of the first of these frames";

    GXColor remembered{};
    display.GetBackgroundColour(remembered.r, remembered.g, remembered.b, remembered.a);
    EXPECT_EQ(remembered, (GXColor{254, 206, 96, 255}));
}

TEST(Display, NothingRunsOnAfterShutdown)
{
    const TestApp app;
    const size_t room = g_App->mainHeap->TotalMemoryFree();
    StartDisplay();
    RunFrames(3);
    g_App->display->Shutdown();
    host::Sleep(host::kTicksPerSecond / 10);
    // Each setter returns the callback it replaces, so nullptr means that none was left behind.
    // The sleep before gives several retraces the time to call one.
    EXPECT_EQ(VISetPreRetraceCallback(nullptr), nullptr);
    EXPECT_EQ(VISetPostRetraceCallback(nullptr), nullptr);
    EXPECT_EQ(GXSetBreakPtCallback(nullptr), nullptr);
    EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), room);
}

TEST(Display, TheHangCheckFindsAWaitingProcessorHealthy)
{
    const TestApp app;
    StartDisplay().GetHAL()->SetCheckForHang(true);
    testing::internal::CaptureStderr();
    RunFrames(4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "GP status 111111 --> GP appears to be not hung (waiting for input).\n");
}

TEST(FrameQueueDeathTest, HoldsFiveFramesInOrder)
{
    char places[7];
    FrameQueue queue;
    EXPECT_DEATH(queue.Dequeue(), "queue underflow");
    EXPECT_DEATH(queue.Front(), "queue_top: queue empty");
    for (char& place : places) {
        // Places 0 and 1 are dropped when the sixth and seventh arrive, so the full queue starts
        // at place 2. EXPECT_DEATH runs its statement in a child process, which leaves this queue
        // as it is.
        if (queue.Length() == 5)
            queue.Dequeue();
        queue.Enqueue({.end = &place});
    }
    EXPECT_EQ(queue.Front().end, &places[2]);
    EXPECT_DEATH(queue.Enqueue({}), "queue overflow");
}

}  // namespace
