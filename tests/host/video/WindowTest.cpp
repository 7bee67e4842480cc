#include "host/video/Window.h"

#include "host/video/VI.h"
#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"
#include "tests/support/XServer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr GXColor kBlack{0, 0, 0, 255};
constexpr GXColor kRed{255, 0, 0, 255};
constexpr GXColor kBlue{0, 0, 255, 255};

/// Blue, with a red corner at the top left whose edges lie half way through a pixel of the console.
void DrawFrame()
{
    Canvas::Draw({.color = kBlue});
    Canvas::Draw({.width = 10.5f, .height = 20.5f, .color = kRed});
    GXCopyDisp(nullptr, true);
    VIWaitForRetrace();
}

TEST(Window, AResizedWindowIsLetterboxedAndDrawnAtItsOwnResolution)
{
    const XServer server;
    const Canvas canvas({.unattended = false});
    VISetBlack(false);
    VIFlush();
    ASSERT_TRUE(XServer::OnWindow("windowmove %1 0 0 windowsize --sync %1 1280 1000"));
    for (int frame = 0; frame < 300 && host::PictureRect().width != 1280; ++frame)
        DrawFrame();
    EXPECT_EQ(host::PictureRect(), (host::Rect{0, 20, 1280, 960}));

    host::Picture screen = server.ReadScreen();
    // A software renderer draws fewer pixels while it finds its pace.
    for (int attempt = 0; attempt < 300 && (screen.At(20, 60) != kRed || screen.At(21, 60) != kBlue); ++attempt) {
        DrawFrame();
        screen = server.ReadScreen();
    }
    EXPECT_EQ(screen.At(0, 19), kBlack);
    EXPECT_EQ(screen.At(0, 20), kRed);
    EXPECT_EQ(screen.At(20, 60), kRed);
    EXPECT_EQ(screen.At(21, 60), kBlue);
    EXPECT_EQ(screen.At(20, 61), kBlue);
}

TEST(Window, AFinishedFrameIsShownAtTheNextRetrace)
{
    using namespace std::chrono_literals;
    const XServer server;
    const Canvas canvas({.unattended = false});
    VISetBlack(false);
    VIFlush();
    ASSERT_TRUE(XServer::OnWindow("windowmove --sync %1 0 0"));
    const auto drawAll = [](GXColor color) {
        Canvas::Draw({.color = color});
        GXCopyDisp(nullptr, true);
    };
    // Long enough for the X server to have done whatever it was asked.
    const auto middle = [&] {
        std::this_thread::sleep_for(100ms);
        return server.ReadScreen().At(480, 360);
    };

    drawAll(kBlue);
    VIWaitForRetrace();
    ASSERT_EQ(middle(), kBlue);
    drawAll(kRed);
    EXPECT_EQ(middle(), kBlue);
    VIWaitForRetrace();
    EXPECT_EQ(middle(), kRed);
}

TEST(Window, WithoutADisplayTheSessionFailsAndSaysSo)
{
    // Also with no runtime folder, as under su or in a bare container: the message is ours alone.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"})
        unsetenv(variable);
    const TestHost console({.unattended = false});

    testing::internal::CaptureStderr();
    EXPECT_EQ(host::Run(host::OpenWindow).cause, host::Ending::Cause::Failure);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

}  // namespace
