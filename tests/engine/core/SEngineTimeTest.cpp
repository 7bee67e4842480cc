/*
 * Checks over a table of pairs that operator> ranks the reset count above the seconds, and that
 * equal times are not later.
 */
#include "engine/core/SEngineTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SEngineTime, AResetOutranksTheSecondsAndEqualTimesAreNotLater)
{
    // A NaN makes the comparison false whichever side it is on.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        SEngineTime a, b;
        bool later;
    } cases[] = {
        {{1.0, 2}, {500.0, 1}, true}, {{500.0, 1}, {1.0, 2}, false}, {{2.0, 0xFFFFFFFF}, {1.0, 0}, true},
        {{2.0, 3}, {1.5, 3}, true},   {{1.5, 3}, {1.5, 3}, false},   {{kNaN, 3}, {1.5, 3}, false},
        {{1.5, 3}, {kNaN, 3}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a > c.b, c.later) << c.a.seconds << " " << c.a.resetCount << " / " << c.b.seconds;
}

}  // namespace
