// The game in a real window under Xvfb, as the window system has it.

#include "host/graphics/Picture.h"
#include "host/os/Clock.h"
#include "host/os/Interrupt.h"
#include "host/video/VI.h"
#include "tests/play/SampleGame.h"
#include "tests/support/Pictures.h"
#include "tests/support/XServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr host::Size kScreen{1920, 1080};
constexpr GXColor kBlack{0, 0, 0, 255};

/// The share of a grid of points over `box` on the screen that show what the frame has at the same place.
double ShareShown(const host::Picture& screen, const host::Rect& box, const host::Picture& frame)
{
    constexpr int kColumns = 16;
    constexpr int kRows = 12;
    constexpr int kTolerance = 24;  // the picture moves a little between the frame shown and the one read
    int matching = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const double u = (column + 0.5) / kColumns;
            const double v = (row + 0.5) / kRows;
            const GXColor shown =
                screen.At(box.x + static_cast<int>(u * box.width), box.y + static_cast<int>(v * box.height));
            const GXColor drawn = frame.At(static_cast<int>(u * frame.width), static_cast<int>(v * frame.height));
            matching += IsNearRgb(shown, drawn, kTolerance) ? 1 : 0;
        }
    }
    return static_cast<double>(matching) / (kColumns * kRows);
}

/// The software renderer's threads now running in this process.
int RendererThreads()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name.starts_with("llvmpipe-") ? 1 : 0;
    }
    return count;
}

/// The box of 4:3 in the middle of the game's window, on the screen.
host::Rect PictureBox()
{
    const host::Rect window = XServer::WindowGeometry().value_or(host::Rect{});
    const host::Rect box = host::Letterbox({window.width, window.height}, false);
    return {window.x + box.x, window.y + box.y, box.width, box.height};
}

/// Whether the screen comes to show the finished frames in `box` within that many frames.
bool ComesToFill(SampleGame& game, const XServer& server, const host::Rect& box, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        game.Frame();
        if (ShareShown(server.ReadScreen(), box, host::ReadFinishedFrame()) > 0.9)
            return true;
    }
    return false;
}

/// Sizes the window and expects the picture to fill `box` within a sixth of a second.
void ExpectResizedTo(SampleGame& game, const XServer& server, host::Size window, const host::Rect& box)
{
    ASSERT_TRUE(XServer::OnWindow("windowsize --sync %1 " + std::to_string(window.width) + " " +
                                  std::to_string(window.height)));
    EXPECT_EQ(PictureBox(), box);
    EXPECT_TRUE(ComesToFill(game, server, box, 10)) << window.width;
}

TEST(RealWindow, FullScreenFillsTheWindowsBoxWhetherOrNotAWindowManagerGrantsIt)
{
    // Without a manager the window keeps its opening size, in the middle of the screen.
    const struct {
        bool managed;
        host::Rect box;
    } cases[] = {{false, {480, 180, 960, 720}}, {true, {240, 0, 1440, 1080}}};
    for (const auto& [managed, box] : cases) {
        XServer server(kScreen);
        if (managed)
            server.StartWindowManager();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SampleGame game({.fullscreen = true, .unattended = false});
        game.Wait(0.5);

        EXPECT_EQ(PictureBox(), box) << managed;
        EXPECT_TRUE(ComesToFill(game, server, box, 60)) << managed;
        const host::Picture screen = server.ReadScreen();
        if (box.x > 0) {
            EXPECT_EQ(screen.At(box.x - 1, box.y + box.height / 2), kBlack);
            EXPECT_EQ(screen.At(box.x + box.width, box.y + box.height / 2), kBlack);
        }
    }
}

TEST(RealWindow, WithoutAWindowManagerANewSizeIsFollowedAtOnce)
{
    XServer server(kScreen);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SampleGame game({.fullscreen = true, .unattended = false});
    game.Wait(0.5);
    ASSERT_TRUE(ComesToFill(game, server, {480, 180, 960, 720}, 60));

    // The window stays where it opened.
    ExpectResizedTo(game, server, {1280, 720}, {640, 180, 960, 720});
    ExpectResizedTo(game, server, {800, 900}, {480, 330, 800, 600});
}

// The dummy device takes 256 samples at a time, at 32 kHz: its sound is heard 8 ms after that of a run without one.
constexpr host::Ticks kDeviceBuffer = 256 * host::kTicksPerSecond / 32000;

/// How many swaps the window had made at each retrace, halfway to the sound's time, and just after it.
struct SwapsAroundARetrace {
    uint32_t atRetrace, halfway, after;
};
std::vector<SwapsAroundARetrace> g_swaps;
VIRetraceCallback g_gamesCallback = nullptr;

// Interrupts come in the order of their times, whatever the load: these tell what the window had done by then.
host::Interrupt g_halfway([] { g_swaps.back().halfway = host::WindowSwaps(); });
host::Interrupt g_after([] { g_swaps.back().after = host::WindowSwaps(); });

void RecordSwaps(uint32_t count)
{
    const uint32_t swaps = host::WindowSwaps();
    g_swaps.push_back({swaps, swaps, swaps});
    g_halfway.RaiseAfter(kDeviceBuffer / 2);
    g_after.RaiseAfter(kDeviceBuffer + host::kTicksPerMillisecond * 2);
    if (g_gamesCallback)
        g_gamesCallback(count);
}

TEST(RealWindow, APictureIsShownWhenTheSoundOfItsFrameIsHeard)
{
    XServer server(kScreen);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SampleGame game({.fullscreen = true, .unattended = false});
    game.Wait(0.5);
    g_gamesCallback = VISetPreRetraceCallback(RecordSwaps);
    game.Wait(2);
    ASSERT_EQ(VISetPreRetraceCallback(g_gamesCallback), RecordSwaps);
    g_halfway.Cancel();
    g_after.Cancel();
    g_swaps.pop_back();

    // Of the retraces that took up a picture, hardly any had it on the screen halfway to the time of its sound. The
    // window also swaps when the window system asks it to draw again, which a busy machine may do at any moment.
    int shown = 0;
    int early = 0;
    for (const auto& [atRetrace, halfway, after] : g_swaps) {
        if (after == atRetrace)
            continue;
        ++shown;
        early += halfway == atRetrace ? 0 : 1;
    }
    EXPECT_GE(shown, 30);
    EXPECT_LE(early, shown / 10) << "of " << shown;
}

TEST(RealWindow, TheSoftwareRendererDrawsWithAFewThreadsUnlessAskedForMore)
{
    const int cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U));
    const struct {
        const char* asked;
        int threads;
    } cases[] = {{nullptr, std::min(cores, 4)}, {"6", 6}};
    for (const auto& [asked, threads] : cases) {
        if (asked)
            setenv("LP_NUM_THREADS", asked, 1);
        else
            unsetenv("LP_NUM_THREADS");
        XServer server(kScreen);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SampleGame game({.unattended = false});
        game.Frame();
        EXPECT_EQ(RendererThreads(), threads) << (asked ? asked : "none asked for");
    }
}

TEST(RealWindow, AStretchedPictureKeepsItsPixelsWhole)
{
    XServer server(kScreen);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SampleGame game({.unattended = false});
    ASSERT_TRUE(XServer::OnWindow("windowmove %1 0 0 windowsize --sync %1 1920 1080"));
    const host::Rect box = PictureBox();
    int drawn = 0;
    for (int frame = 0; frame < 600 && drawn != 2; ++frame) {
        game.Frame();
        drawn = host::ReadFinishedFrame().height * 2 <= box.height ? drawn + 1 : 0;
    }
    ASSERT_EQ(drawn, 2) << "a picture of 1080 lines is still drawn with more than 540";

    // Stretched at least twice over, each pixel drawn covers two of the screen's or more, so that a pixel shown
    // which is like neither neighbour was blended from several.
    const host::Picture screen = server.ReadScreen();
    int changes = 0;
    int blends = 0;
    for (int row = box.y + box.height / 4; row < box.y + box.height; row += box.height / 4) {
        for (int x = box.x + 1; x + 1 < box.x + box.width; ++x) {
            const GXColor pixel = screen.At(x, row);
            changes += pixel != screen.At(x - 1, row) ? 1 : 0;
            blends += pixel != screen.At(x - 1, row) && pixel != screen.At(x + 1, row) ? 1 : 0;
        }
    }
    ASSERT_GT(changes, 10);
    EXPECT_EQ(blends, 0);
}

}  // namespace
