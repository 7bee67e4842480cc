#include "game/WiiControlData.h"

#include "platform/input/Buttons.h"

#include <gtest/gtest.h>

namespace {

TEST(SwingDetector, ASwingIsAChangeAboveTheThresholdWithZAtMostOne)
{
    const struct {
        float fromZ, y, z;
        bool swings;
    } cases[] = {
        {0, 0.5f, -0.31f, true}, {0, 0.5f, 0.3f, false}, {0, -0.81f, 0, true},           {0.5f, 1, 1, true},
        {0.5f, 1, 1.01f, false}, {1.01f, 1, 0, false},   {kNoAcceleration, 0, 0, false},
    };
    for (const auto& c : cases) {
        SwingDetector hand;
        hand.Update(0, c.fromZ, false, 1);
        hand.Update(c.y, c.z, false, 1);
        EXPECT_EQ(hand.HasSwung(), c.swings) << c.fromZ << " to " << c.y << ", " << c.z;
    }
}

TEST(SwingDetector, CoolsDownAndCountsTheButtonOfTheStepBefore)
{
    SwingDetector hand;
    hand.Update(1, 0, true, 0.02f);
    EXPECT_TRUE(hand.HasSwung(false));
    EXPECT_FALSE(hand.HasSwung(true));

    hand.Update(0, 0, true, 0.22f);
    EXPECT_FALSE(hand.HasSwung());
    hand.Update(1, 0, false, 0.02f);
    EXPECT_TRUE(hand.HasSwung(true));
}

}  // namespace
