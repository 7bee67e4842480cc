// The game in a real window under Xvfb, as the window system has it.

#include "host/graphics/Picture.h"
#include "host/os/Clock.h"
#include "host/video/VI.h"
#include "tests/play/SampleGame.h"
#include "tests/support/Pictures.h"
#include "tests/support/XServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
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

std::vector<host::Ticks> g_retraces;
VIRetraceCallback g_gamesCallback = nullptr;

/// The time of each retrace, taken before anything is done at it.
void RecordRetrace(uint32_t count)
{
    g_retraces.push_back(host::Now());
    if (g_gamesCallback)
        g_gamesCallback(count);
}

/// Dates every change to a row of the screen by the host's clock, from the server's own memory, on a thread of its own.
class RowWatcher {
public:
    RowWatcher(const XServer& server, int row) : m_file(open(server.ScreenFile().c_str(), O_RDONLY))
    {
        m_size = static_cast<size_t>(lseek(m_file, 0, SEEK_END));
        m_dump = static_cast<const uint8_t*>(mmap(nullptr, m_size, PROT_READ, MAP_SHARED, m_file, 0));
        const size_t rowBytes = static_cast<size_t>(kScreen.width) * 4;
        const uint8_t* pixels = m_dump + m_size - rowBytes * kScreen.height;
        m_row = {pixels + rowBytes * row, rowBytes};
        m_thread = std::thread([this] { Watch(); });
    }
    RowWatcher(const RowWatcher&) = delete;
    RowWatcher& operator=(const RowWatcher&) = delete;
    ~RowWatcher()
    {
        Stop();
        munmap(const_cast<uint8_t*>(m_dump), m_size);
        close(m_file);
    }

    /// The times of the changes so far; it watches no more.
    const std::vector<host::Ticks>& Stop()
    {
        m_stopping = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_changes;
    }

private:
    void Watch()
    {
        std::vector<uint8_t> seen(m_row.begin(), m_row.end());
        while (!m_stopping) {
            if (std::memcmp(seen.data(), m_row.data(), seen.size()) != 0) {
                m_changes.push_back(host::Now());
                std::copy(m_row.begin(), m_row.end(), seen.begin());
            }
        }
    }

    int m_file;
    size_t m_size = 0;
    const uint8_t* m_dump = nullptr;
    std::span<const uint8_t> m_row;
    std::atomic<bool> m_stopping = false;
    std::vector<host::Ticks> m_changes;
    std::thread m_thread;
};

TEST(RealWindow, APictureIsShownWhenTheSoundOfItsFrameIsHeard)
{
    // The dummy device takes 256 samples at a time, at 32 kHz: its sound is heard 8 ms after that of a run without one.
    constexpr double kDeviceBuffer = 256 / 32.0;
    XServer server(kScreen);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SampleGame game({.fullscreen = true, .unattended = false});
    game.Wait(0.5);
    g_gamesCallback = VISetPreRetraceCallback(RecordRetrace);

    // The middle row of the picture, through the title's moving parts.
    RowWatcher watcher(server, kScreen.height / 2);
    const uint32_t swapsBefore = host::WindowSwaps();
    game.Wait(2);
    EXPECT_GT(host::WindowSwaps(), swapsBefore);
    const std::vector<host::Ticks> changes = watcher.Stop();
    ASSERT_EQ(VISetPreRetraceCallback(g_gamesCallback), RecordRetrace);

    std::vector<double> lags;
    for (const host::Ticks change : changes) {
        const auto after = std::upper_bound(g_retraces.begin(), g_retraces.end(), change);
        if (after != g_retraces.begin())
            lags.push_back(static_cast<double>(change - after[-1]) / host::kTicksPerMillisecond);
    }
    ASSERT_GE(lags.size(), 30u);
    std::sort(lags.begin(), lags.end());
    const double firstQuarter = lags[lags.size() / 4];
    const double median = lags[lags.size() / 2];
    // Not before its time. With the renderer on the processor a swap shows 1.3 to 4 ms late, while the next frame is
    // being drawn; without the wait it showed 0.3 ms after the retrace. A swap that a busy machine holds back past
    // the next retrace is measured from that one, so the earliest few are not the measure.
    EXPECT_GE(firstQuarter, kDeviceBuffer - 0.5) << "median " << median;
    EXPECT_LT(median, kDeviceBuffer + 8) << "first quarter " << firstQuarter;
}

}  // namespace
