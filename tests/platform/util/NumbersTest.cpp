#include "platform/util/ColorHelper.h"
#include "platform/util/Saturate.h"
#include "platform/util/ZRRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

TEST(Saturate, TruncatesAndStopsAtTheEndsOfTheRange)
{
    EXPECT_EQ(Saturate(-2.9f), -2);
    EXPECT_EQ(Saturate(2147483648.0f), INT32_MAX);
    EXPECT_EQ(Saturate(-INFINITY), INT32_MIN);
    EXPECT_EQ(Saturate(NAN), 0);
    EXPECT_EQ(Saturate<uint8_t>(254.9f), 254);
    EXPECT_EQ(Saturate<uint8_t>(300.0), 255);
    EXPECT_EQ(Saturate<uint32_t>(-1.0f), 0u);
}

TEST(ColorHelper, ConvertsBothWaysInEverySector)
{
    const struct {
        float rgb[3];
        float hsv[3];
    } cases[] = {
        {{255, 127.5f, 0}, {30, 100, 100}},
        {{63.75f, 255, 0}, {105, 100, 100}},
        {{51, 102, 76.5f}, {150, 50, 40}},
        {{0, 63.75f, 255}, {225, 100, 100}},
        {{0, 0, 255}, {240, 100, 100}},
        {{255, 0, 63.75f}, {345, 100, 100}},
        {{0, 0, 0}, {-1, 0, 0}},
        {{51, 51, 51}, {0, 0, 20}},
    };
    for (const auto& c : cases) {
        float hsv[3], rgb[3];
        ColorHelper::RGBtoHSV(c.rgb[0], c.rgb[1], c.rgb[2], &hsv[0], &hsv[1], &hsv[2]);
        ColorHelper::HSVtoRGB(&rgb[0], &rgb[1], &rgb[2], c.hsv[0], c.hsv[1], c.hsv[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(hsv[i], c.hsv[i], 1e-3f) << c.hsv[0];
            EXPECT_NEAR(rgb[i], c.rgb[i], 1e-3f) << c.hsv[0];
        }
    }

    float r, g, b;
    ColorHelper::HSVtoRGB(&r, &g, &b, 360, 100, 100);
    EXPECT_EQ(std::tuple(r, g, b), std::tuple(255.0f, 0.0f, 255.0f));
}

TEST(ZRRandom, IsTheMersenneTwisterWithRejectedDraws)
{
    // Each generator adds how many came before it to its seed. At second 0 and millisecond 0 the seed is that count,
    // which the standard generator finds.
    uint32_t madeBefore = 0;
    for (const uint32_t first = ZRRandom(0, 0).IntRange(0xFFFFFFFF); std::mt19937(madeBefore)() != first;)
        ASSERT_LT(++madeBefore, 100000u);

    // The next generator's count is one more. Its milliseconds are chosen so that the seed is 5489, the seed of the
    // generator's published first outputs: 3499211612, 581869302, 3890346734, 3586334585, 545404204. A millisecond
    // count of 0xHHLL folds to 0xHH * 257 + 0xLL.
    const uint32_t folded = 5489 ^ (madeBefore + 1);
    ASSERT_LT(folded % 257, 256u);
    ZRRandom next(0, folded / 257 << 8 | folded % 257);
    EXPECT_EQ(next.IntRange(0xFFFFFFFF), 3499211612u);
    EXPECT_EQ(next.IntRange(0), 0u);
    EXPECT_EQ(next.IntRange(10), 9u);  // the low four bits are 14, which is rejected, and then 9
    EXPECT_EQ(next.IntRange(0xFFFFFFFF), 545404204u);

    EXPECT_NE(ZRRandom(0, folded / 257 << 8 | folded % 257).IntRange(0xFFFFFFFF), 3499211612u);

    // The second is widened with its sign before it is folded: 0xFFFFFFFF folds to 255 * (257^3 + 257^2 + 257 + 1),
    // which is 50462204 modulo 2^32. The count is added to that, and the milliseconds' fold is mixed in after.
    EXPECT_EQ(ZRRandom(-1, 0x100).IntRange(0xFFFFFFFF), std::mt19937((50462204 + madeBefore + 3) ^ 257)());
}

}  // namespace
