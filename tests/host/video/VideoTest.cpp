/*
 * Runs the console's video calls on the host and checks the retrace callbacks and clock, the
 * letterbox arithmetic, and the picture that the shot command writes. The retrace callbacks report
 * through one shared string, cleared before they are registered.
 */
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "host/video/VI.h"
#include "host/video/Window.h"
#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"

namespace {

// The callbacks are plain function pointers and can capture nothing, so they leave their trace
// here.
std::string g_calls;

TEST(Video, RetracesRunTheirCallbacksInOrderAndAlternateTheField)
{
    const TestHost console;
    VIInit();
    g_calls.clear();
    VISetPreRetraceCallback([](uint32_t count) { g_calls += "pre" + std::to_string(count) + " "; });
    const VIRetraceCallback post = [](uint32_t) { g_calls += "field" + std::to_string(VIGetNextField()) + " "; };
    EXPECT_EQ(VISetPostRetraceCallback(post), nullptr);

    VIWaitForRetrace();
    VIWaitForRetrace();
    EXPECT_EQ(g_calls, "pre1 field0 pre2 field1 ");
    // At 60.75 million ticks a second, 2002 / 60000 s is 2,027,025 ticks.
    EXPECT_EQ(host::Now(), 2'027'025);  // 2 x 1001 / 60000 s
    EXPECT_EQ(VISetPostRetraceCallback(nullptr), post);
}

TEST(Video, ThePictureKeepsItsShapeInAnyWindow)
{
    EXPECT_EQ(host::Letterbox({1920, 1080}, false), (host::Rect{240, 0, 1440, 1080}));
    EXPECT_EQ(host::Letterbox({1920, 1080}, true), (host::Rect{0, 0, 1920, 1080}));
    // At 16:9, 640 columns need 360 rows, and the 120 left over are split evenly above and below.
    EXPECT_EQ(host::Letterbox({640, 480}, true), (host::Rect{0, 60, 640, 360}));
    EXPECT_EQ(host::Letterbox({0, 0}, false), (host::Rect{0, 0, 1, 1}));
}

TEST(Video, AShotIsWhatTheTelevisionShows)
{
    const Canvas canvas;
    const std::string file = canvas.saves.Path() + "/a shot.png";
    Canvas::Draw({.width = 10, .height = 20, .color = {1, 2, 3, 4}});
    GXCopyDisp(nullptr, true);
    Canvas::Draw({});  // a frame that is not finished

    VISetBlack(false);
    host::RunCommand("shot " + file);
    EXPECT_EQ(LoadPng(file).At(9, 19), (GXColor{0, 0, 0, 255})) << "black until the change is flushed";

    VIFlush();
    host::RunCommand("shot " + file);
    const host::Picture shot = LoadPng(file);
    ASSERT_EQ(shot.pixels.size(), 640u * 480);
    // Pixel (9, 19) is the last one inside the 10 x 20 rectangle, and its alpha of 4 comes out as
    // 255.
    EXPECT_EQ(shot.At(9, 19), (GXColor{1, 2, 3, 255}));
    EXPECT_EQ(shot.At(10, 19), (GXColor{0, 0, 0, 255}));

    EXPECT_EQ(host::Run([] { host::RunCommand("shot /nowhere/a.png"); }).cause, host::Ending::Cause::Failure);
}

}  // namespace
