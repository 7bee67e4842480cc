// The game in a real window under Xvfb, as the window system has it.

#include "engine/core/GTweak.h"
#include "game/rhythm/GRhythmGame_BOP.h"
#include "host/Device.h"
#include "host/audio/SoundOutput.h"
#include "host/graphics/Picture.h"
#include "host/os/Clock.h"
#include "host/os/Interrupt.h"
#include "host/video/VI.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "tests/play/SampleGame.h"
#include "tests/support/Pictures.h"
#include "tests/support/PinnedCores.h"
#include "tests/support/Playthrough.h"
#include "tests/support/SoundServer.h"
#include "tests/support/XServer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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

TEST(RealWindow, AWindowOpensWithItsFrameOnTheScreenAndAsLargeAsFits)
{
    ASSERT_TRUE(XServer::CanManageWindows()) << "openbox, which ./check installs, is missing";
    // Where the frame fits, the window opens at 720 lines or the screen's height; where it does not, the frame fills
    // the screen's height, round a window of 4:3.
    const struct {
        host::Size screen;
        bool managed;
        std::optional<host::Size> window;  ///< the size kept; any that fits for none
    } cases[] = {{{640, 480}, true, std::nullopt},
                 {{640, 480}, false, host::Size{640, 480}},
                 {{1920, 1080}, true, host::Size{960, 720}}};
    for (const auto& [screen, managed, kept] : cases) {
        XServer server(screen);
        if (managed)
            server.StartWindowManager();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SampleGame game({.unattended = false});
        game.Wait(0.5);

        const std::string name = std::to_string(screen.height) + (managed ? " with" : " without") + " a manager";
        const std::optional<host::Rect> frame = XServer::FrameGeometry();
        const std::optional<host::Rect> window = XServer::WindowGeometry();
        ASSERT_TRUE(frame && window) << name;
        EXPECT_GE(frame->x, 0) << name;
        EXPECT_GE(frame->y, 0) << name;
        EXPECT_LE(frame->x + frame->width, screen.width) << name;
        EXPECT_LE(frame->y + frame->height, screen.height) << name;
        if (kept) {
            EXPECT_EQ((host::Size{window->width, window->height}), *kept) << name;
        } else {
            EXPECT_EQ(frame->height, screen.height) << name;
            EXPECT_EQ(window->width, window->height * 4 / 3) << name;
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

/// The window shows its picture again whenever the window system asks it to, which a busy machine may do at any moment.
int g_exposures = 0;

void CountExposure(const SDL_Event& event)
{
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
        ++g_exposures;
}

void ForgetExposures()
{
    g_exposures = 0;
}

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
    host::Attach({.stop = ForgetExposures, .handleEvent = CountExposure});
    ForgetExposures();
    g_gamesCallback = VISetPreRetraceCallback(RecordSwaps);
    game.Wait(2);
    ASSERT_EQ(VISetPreRetraceCallback(g_gamesCallback), RecordSwaps);
    g_halfway.Cancel();
    g_after.Cancel();
    g_swaps.pop_back();

    // Of the retraces that took up a picture, hardly any had it on the screen halfway to the time of its sound, beside
    // those at which the window system asked for it again: one in ten, as a very busy machine has shown.
    int shown = 0;
    int early = 0;
    for (const auto& [atRetrace, halfway, after] : g_swaps) {
        if (after == atRetrace)
            continue;
        ++shown;
        early += halfway == atRetrace ? 0 : 1;
    }
    EXPECT_GE(shown, 30);
    EXPECT_LE(early, g_exposures + shown / 10) << "of " << shown << ", with " << g_exposures << " exposures";
}

/// The clock by which the notes of the song under way move; null outside a song.
const SongClock* TheSongsClock()
{
    GObject* object = g_pWorldRoot->GetObj("game");
    if (!object)
        return nullptr;
    const GFn_RhythmGame_BOP game{*object};
    return game ? &game.Player().clock : nullptr;
}

/// Lengths of the game thread's stalls, one after every tenth frame, each past a retrace or two.
constexpr int kStallsMs[] = {20, 30, 45};
constexpr int kLongStallFrame = 600;
constexpr int kLongStallMs = 300;  ///< Past the retraces that the host catches up on, short of a pause of the song.
/// Once the sound server is stopped while the game goes on, as a busy machine may stop it: it then plays on from where
/// it stopped.
constexpr int kServerStopFrame = 300;
constexpr auto kServerStop = std::chrono::milliseconds(300);  ///< Short of a device taken for lost.

TEST(RealWindow, TheSongsClockKeepsToTheSoundDeviceWhateverThePicturesSizeAndTheFramesLost)
{
    // The server plays at the pace of the machine's clock, as a sound card does at that of its own, and SDL keeps a
    // buffer queued with it besides the one being filled: what the device has taken runs from nothing to two buffers
    // ahead of the moment, and the middle of that moves by less than a buffer. The host's clock follows a device that
    // is 0.1 % off its rate with a lead of 1 ms.
    constexpr double kBuffer = 256.0 / 32000;
    constexpr double kLead = 0.001;
    constexpr double kSongLength = 20;
    constexpr double kField = 1001.0 / 60000;

    const struct {
        const char* name;
        bool fullScreen;
        host::Size window;
    } cases[] = {{"a window of 640 x 480", false, {640, 480}}, {"full screen at 1920 x 1080", true, kScreen}};
    for (const auto& [name, fullScreen, window] : cases) {
        XServer server(kScreen);
        if (fullScreen)
            server.StartWindowManager();
        const SoundServer sound;
        SampleGame game({.fullscreen = fullScreen, .unattended = false});
        if (!fullScreen) {
            ASSERT_TRUE(XServer::OnWindow("windowsize --sync %1 640 480"));
        }
        ASSERT_EQ(XServer::WindowGeometry().value_or(host::Rect{}).width, window.width) << name;
        game.EnterSong(disc::catalogue::kSongs[0], {disc::catalogue::Difficulty::Easy});
        ASSERT_TRUE(game.WaitUntil([] { return TheSongsClock() && TheSongsClock()->HasStarted(); }, 10)) << name;
        ASSERT_GT(host::SoundDeviceSamplesTaken(), 0) << name << ": no sound device";

        // By each frame, how far the song's clock and the device's samples have gone since the first frame.
        struct Reading {
            double song, heard;
        };
        std::vector<Reading> readings;
        double firstSong = 0;
        int64_t firstTaken = 0;
        std::optional<std::chrono::steady_clock::time_point> serverStopped;
        for (int frame = 0;
             readings.empty() || (readings.back().heard < kSongLength && readings.back().song < 2 * kSongLength);
             ++frame) {
            const SongClock* clock = TheSongsClock();
            ASSERT_TRUE(clock) << name << ": the song ended after " << readings.size() << " frames";
            // Read while the device has taken no more, however long this thread is kept waiting.
            int64_t taken = host::SoundDeviceSamplesTaken();
            double song = 0;
            for (int64_t before = -1; before != taken;) {
                before = taken;
                song = clock->Read(g_App->timer->GetTimeInSeconds());
                taken = host::SoundDeviceSamplesTaken();
            }
            if (readings.empty()) {
                firstSong = song;
                firstTaken = taken;
            }
            readings.push_back({song - firstSong, static_cast<double>(taken - firstTaken) / 32000});

            game.HitDueNotes();
            game.Frame();
            if (frame % 10 == 9)
                std::this_thread::sleep_for(std::chrono::milliseconds(kStallsMs[frame / 10 % std::size(kStallsMs)]));
            if (frame == kLongStallFrame)
                std::this_thread::sleep_for(std::chrono::milliseconds(kLongStallMs));
            if (frame == kServerStopFrame) {
                sound.Pause();
                serverStopped = std::chrono::steady_clock::now();
            }
            if (serverStopped && std::chrono::steady_clock::now() - *serverStopped >= kServerStop) {
                sound.Resume();
                serverStopped.reset();
            }
        }

        // A clock that counted frames would have fallen behind by every field that the frames missed.
        const double behindByFrames = readings.back().heard - static_cast<double>(readings.size() - 1) * kField;
        ASSERT_GT(behindByFrames, 1.0) << name << ": too few frames were lost to tell";

        const auto medianGap = [&](double from, double to) {
            std::vector<double> gaps;
            for (const auto& [song, heard] : readings) {
                if (heard >= from && heard < to)
                    gaps.push_back(song - heard);
            }
            std::ranges::nth_element(gaps, gaps.begin() + std::ssize(gaps) / 2);
            return gaps[gaps.size() / 2];
        };
        // A busy machine may keep the server from taking samples for a while, as the stop above does: a moment's gap
        // is the server's, and what is heard is the gap that lasts. So the gap is taken second by second.
        double largest = 0;
        double largestAt = 0;
        for (double second = 0; second + 1 <= kSongLength; ++second) {
            if (const double gap = std::abs(medianGap(second, second + 1)); gap > largest) {
                largest = gap;
                largestAt = second;
            }
        }
        EXPECT_LE(largest, 2 * kBuffer + kLead) << name << " in the second from " << largestAt << " s";
        const double drift = medianGap(kSongLength - 2, kSongLength + 1) - medianGap(0, 2);
        EXPECT_LE(std::abs(drift), kBuffer + kLead) << name;
        const Reading worst = *std::ranges::max_element(
            readings, {}, [](const Reading& reading) { return std::abs(reading.song - reading.heard); });
        std::printf("%s: %zu frames, a frame clock %.2f s behind, %d lines; the clock less the device: largest %.1f "
                    "ms in a second, %.1f ms at a moment, drift %.1f ms\n",
                    name, readings.size(), behindByFrames, host::ReadFinishedFrame().height, 1000 * largest,
                    1000 * std::abs(worst.song - worst.heard), 1000 * drift);
    }
}

TEST(RealWindow, TheSoftwareRendererDrawsWithAFewThreadsOfTheCoresAllowedUnlessAskedForMore)
{
    const int allowed = PinnedCores::Allowed();
    const struct {
        const char* asked;
        int cores;  ///< that the process may run on
        int threads;
    } cases[] = {{nullptr, allowed, std::min(allowed, 4)}, {nullptr, 1, 1}, {"6", 1, 6}};
    for (const auto& [asked, cores, threads] : cases) {
        if (asked)
            setenv("LP_NUM_THREADS", asked, 1);
        else
            unsetenv("LP_NUM_THREADS");
        const PinnedCores pinned(cores);
        XServer server(kScreen);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SampleGame game({.unattended = false});
        game.Frame();
        EXPECT_EQ(RendererThreads(), threads) << (asked ? asked : "none asked for") << " on " << cores << " cores";
    }
}

TEST(RealWindow, AStretchedPictureKeepsItsPixelsWhole)
{
    XServer server(kScreen);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // With one thread the renderer is slow enough on any processor to step down to 540 lines or fewer.
    setenv("LP_NUM_THREADS", "1", 1);
    SampleGame game({.unattended = false});
    ASSERT_TRUE(XServer::OnWindow("windowmove %1 0 0 windowsize --sync %1 1920 1080"));
    const host::Rect box = PictureBox();
    int drawn = 0;
    for (int frame = 0; frame < 600 && drawn != 2; ++frame) {
        game.Frame();
        drawn = host::ReadFinishedFrame().height * 2 <= box.height ? drawn + 1 : 0;
    }
    EXPECT_EQ(RendererThreads(), 1);
    unsetenv("LP_NUM_THREADS");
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

/// The whole program in a window of its own, on the X server of the test, with whatever happens while it runs.
Playthrough::Result PlayInAWindow(const std::function<void()>& meanwhile)
{
    Playthrough game;
    game.environment = {{"CORNERBEAT_SCRIPT", ""}, {"SDL_AUDIODRIVER", "dummy"}};
    std::thread happening(meanwhile);
    Playthrough::Result result = game.Play("");
    happening.join();
    return result;
}

// Both when the window shows pictures from shared memory and when it shows OpenGL's.
constexpr bool kSharesMemory[] = {true, false};

/// Destroys the game's window as soon as it is there, which is often before the game has begun to draw in it.
void CloseAtOnce()
{
    while (std::system("xdotool search --name Cornerbeat windowclose %1 2>/dev/null") != 0)
        continue;
}

TEST(RealWindow, AWindowDestroyedUnderTheGameTurnsTheConsoleOff)
{
    for (const bool sharesMemory : kSharesMemory) {
        for (const char* moment : {"at once", "", "sleep 2"}) {
            XServer server(kScreen, sharesMemory);
            const Playthrough::Result result = PlayInAWindow([&] {
                if (moment == std::string_view("at once"))
                    CloseAtOnce();
                else
                    EXPECT_TRUE(XServer::OnWindow(std::string(moment) + " windowclose %1"));
            });
            EXPECT_EQ(result.status, 0) << sharesMemory << moment;
            EXPECT_EQ(result.errors, "") << sharesMemory << moment;
        }
    }
}

TEST(RealWindow, AnXServerThatGoesEndsTheGameWithOneLine)
{
    for (const bool sharesMemory : kSharesMemory) {
        XServer server(kScreen, sharesMemory);
        const std::string display = std::getenv("DISPLAY");
        const Playthrough::Result result = PlayInAWindow([&] {
            EXPECT_TRUE(XServer::OnWindow("sleep 1"));
            server.Kill();
        });
        EXPECT_EQ(result.status, 1) << sharesMemory;
        EXPECT_EQ(result.errors, "cornerbeat: the display \"" + display + "\" has gone\n") << sharesMemory;
    }
}

}  // namespace
