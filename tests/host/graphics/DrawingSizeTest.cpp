#include "host/graphics/pipeline/DrawingSize.h"

#include <gtest/gtest.h>

namespace {

using host::DrawingSize;
using host::Size;

constexpr Size kFullScreen{1440, 1080};
constexpr double kSlow = 0.013;    // seconds
constexpr double kMiddle = 0.010;  // neither slow nor easy
constexpr double kEasy = 0.005;
constexpr int kFramesInFlight = 4;  // their measures say nothing of a new size

/// Draws that many frames of the full screen, each taking `seconds`, and returns the size of the last choice.
Size Draw(DrawingSize& size, int frames, double seconds)
{
    for (int frame = 0; frame < frames; ++frame) {
        size.Choose(kFullScreen);
        size.Measured(seconds);
    }
    return size.Choose(kFullScreen);
}

/// A slow frame, and those in flight with it. Returns the size that follows.
Size SlowDown(DrawingSize& size)
{
    return Draw(size, kFramesInFlight + 1, kSlow);
}

TEST(DrawingSize, AGraphicsCardDrawsThePictureWholeHoweverSlow)
{
    DrawingSize size(false);
    EXPECT_EQ(Draw(size, 100, 1.0), kFullScreen);
}

TEST(DrawingSize, SlowFramesTakeAStepDownToTheConsolesLinesAndNoFurther)
{
    DrawingSize size(true);
    EXPECT_EQ(Draw(size, 1, kMiddle), kFullScreen);
    // 1080 lines times 0.85, and so on; the width keeps the picture's shape.
    for (const Size expected :
         {Size{1224, 918}, Size{1040, 780}, Size{884, 663}, Size{751, 563}, Size{640, 480}, Size{640, 480}})
        EXPECT_EQ(SlowDown(size), expected);
    EXPECT_EQ(size.Choose({640, 480}), (Size{640, 480}));
    EXPECT_EQ(size.Choose({480, 360}), (Size{480, 360}));
}

TEST(DrawingSize, TwoSecondsOfEasyFramesTakeAStepUp)
{
    DrawingSize size(true);
    const Size lower = SlowDown(size);
    ASSERT_EQ(lower, (Size{1224, 918}));
    EXPECT_EQ(Draw(size, 119, kEasy), lower);
    EXPECT_EQ(Draw(size, 1, kMiddle), lower) << "a frame that is not easy starts the count again";
    EXPECT_EQ(Draw(size, 119, kEasy), lower);
    EXPECT_EQ(Draw(size, 1, kEasy), kFullScreen);
}

TEST(DrawingSize, AStepUpTakenBackSoonDoublesTheWaitForTheNext)
{
    DrawingSize size(true);
    SlowDown(size);
    SlowDown(size);
    ASSERT_EQ(Draw(size, 120 + kFramesInFlight, kEasy), (Size{1224, 918}));
    ASSERT_EQ(Draw(size, 5, kEasy), (Size{1224, 918}));
    EXPECT_EQ(SlowDown(size), (Size{1040, 780}));

    EXPECT_EQ(Draw(size, 120 + kFramesInFlight, kEasy), (Size{1040, 780}));
    EXPECT_EQ(Draw(size, 120, kEasy), (Size{1224, 918}));
}

}  // namespace
