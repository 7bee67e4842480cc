#include "engine/core/transform/EulerAngles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(EulerAngles, WholeTurnsAreTakenOffOneAtATimeUntilTakingOneChangesNothing)
{
    // Worked out by a separate program, in single precision: 300000 degrees are 5235.98779 radians, and 833 turns off
    // leave 2.08149576, where a remainder gives 2.09428644. 2^27 takes 18092333 turns, and -2^27 as many added,
    // though one taken off -2^27 would be lost in rounding. From 2^27 + 16 on, taking a turn off gives the angle back.
    const struct {
        float radians;
        float expected;
    } cases[] = {
        {5235.98779f, 2.08149576f},
        {-5235.98779f, -2.08149576f},
        {134217728.0f, -2.56060696f},
        {-134217728.0f, 2.56060696f},
        {134217744.0f, 0.0f},
        {-134217744.0f, 0.0f},
        {1.0e30f, 0.0f},
        {kInfinity, 0.0f},
        {-kInfinity, 0.0f},
        {3.14159274f, 3.14159274f},
        {-3.14159274f, -3.14159274f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapRadians(c.radians), c.expected) << c.radians;
    EXPECT_TRUE(std::isnan(WrapRadians(std::nanf(""))));
}

TEST(EulerAngles, TheSineAndCosineComeFromTheWrappedAngle)
{
    // From 2.08149576 radians, in double precision.
    const SineCosine turn = SineCosineOfDegrees(300000.0f);
    EXPECT_EQ(turn.sin, 0.872402847f);
    EXPECT_EQ(turn.cos, -0.488787562f);
}

}  // namespace
