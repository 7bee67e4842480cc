#include "host/video/WindowImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kUntouched = 0xdeadbeef;

/// Each pixel of `to` takes the source pixel under its middle, as a blit of OpenGL's does, and the words between the
/// rows stay as they were.
TEST(WindowImage, AStretchTakesThePixelUnderEachMiddle)
{
    const struct {
        host::Size from;
        std::vector<uint32_t> source;
        host::Size to;
        std::vector<uint32_t> expected;  // rows of to.width, each followed by one word that is left alone
    } cases[] = {
        // Three columns over seven, two rows over five.
        {{3, 2}, {1, 2, 3, 4, 5, 6}, {7, 5}, {1, 1, 2, 2, 2, 3, 3, kUntouched,  //
                                              1, 1, 2, 2, 2, 3, 3, kUntouched,  //
                                              4, 4, 5, 5, 5, 6, 6, kUntouched,  //
                                              4, 4, 5, 5, 5, 6, 6, kUntouched,  //
                                              4, 4, 5, 5, 5, 6, 6, kUntouched}},
        // A blank frame is a single texel.
        {{1, 1}, {9}, {2, 2}, {9, 9, kUntouched, 9, 9, kUntouched}},
        // Shrinking skips pixels.
        {{4, 1}, {1, 2, 3, 4}, {2, 1}, {2, 4, kUntouched}},
    };
    std::vector<int> columns;
    for (const auto& [from, source, to, expected] : cases) {
        std::vector<uint32_t> target(expected.size(), kUntouched);
        host::StretchNearest({source, from}, target, to, to.width + 1, columns);
        EXPECT_EQ(target, expected) << from.width << " x " << from.height << " to " << to.width << " x " << to.height;
    }
}

}  // namespace
