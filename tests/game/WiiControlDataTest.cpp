/*
 * Drives single hands with made-up accelerations and button states, then the whole control object
 * with readings written into a simulated remote, and checks which gestures come out. Both keep
 * state between updates: a swing is judged against the step before, and the rests between swings
 * let the cool-down run out.
 */
#include "game/WiiControlData.h"

#include "host/Script.h"
#include "host/pad/Remote.h"
#include "platform/input/Buttons.h"
#include "tests/support/engine/TestGame.h"

#include <gtest/gtest.h>

namespace {

TEST(SwingDetector, ASwingIsAChangeAboveTheThresholdWithZAtMostOne)
{
    // The first two rows bracket the threshold: the y and z changes add up to 0.81 in one and 0.8
    // in the other. The rows with 1.01 show that z may not exceed 1 before the change or after it.
    const struct {
        float fromZ, y, z;
        bool swings;
    } cases[] = {
        {0, 0.5f, -0.31f, true}, {0, 0.5f, 0.3f, false}, {0, -0.81f, 0, true},           {0.5f, 1, 1, true},
        {0.5f, 1, 1.01f, false}, {1.01f, 1, 0, false},   {kNoAcceleration, 0, 0, false},
    };
    for (const auto& c : cases) {
        SwingDetector hand;
        hand.Update({0, 0, c.fromZ}, false, 1);
        hand.Update({0, c.y, c.z}, false, 1);
        EXPECT_EQ(hand.HasSwung(), c.swings) << c.fromZ << " to " << c.y << ", " << c.z;
    }
}

TEST(SwingDetector, CoolsDownAndCountsTheButtonOfTheStepBefore)
{
    SwingDetector hand;
    hand.Update({0, 1, 0}, true, 0.02f);
    EXPECT_TRUE(hand.HasSwung(false));
    EXPECT_FALSE(hand.HasSwung(true));

    hand.Update({0, 0, 0}, true, 0.22f);
    EXPECT_FALSE(hand.HasSwung());
    // The button is up now but was down in the update before, so this counts as a swing with the
    // button held.
    hand.Update({0, 1, 0}, false, 0.02f);
    EXPECT_TRUE(hand.HasSwung(true));
}

/// The gestures of the first player that the latest step saw, by their numbers.
std::string Seen()
{
    std::string gestures;
    for (int gesture = 0; gesture <= 7; ++gesture) {
        if (gWiiControl.IsTriggered(0, static_cast<Gesture>(gesture)))
            gestures += static_cast<char>('0' + gesture);
    }
    return gestures;
}

TEST(WiiControlData, EachHandSwingsWithItsOwnSensorAndButton)
{
    TestGame game;
    host::Remote& remote = host::GetRemote(0);
    const auto step = [&](KPADVec3 nunchuk, KPADVec3 wiiRemote) {
        remote.sensors.nunchukAcceleration = nunchuk;
        remote.sensors.acceleration = wiiRemote;
        game.Frames();
        gWiiControl.Update(0, TestGame::kStep);
        return Seen();
    };
    const auto rest = [&] {
        for (int frame = 0; frame < 15; ++frame)
            step({}, {});
    };

    rest();
    EXPECT_EQ(step({7, 0.5f, -0.31f}, {}), "146");
    rest();
    EXPECT_EQ(step({9, 0, 0}, {-9, 0, 0}), "") << "across";
    rest();
    host::RunCommand("down Right Shift");
    rest();
    // Gesture 6 comes with a swing of either hand, 4 with the nunchuk's and 5 with the remote's.
    // The first digit adds the button: 2 for the remote while it is held, 3 while it is not.
    EXPECT_EQ(step({}, {0, 0, -0.9f}), "256");
    host::RunCommand("up Right Shift");
    rest();

    remote.SetExtension(WPADDevice::Core);
    rest();
    EXPECT_EQ(step({0, 1, 0}, {0, 1, 0}), "356");
    remote.SetExtension(WPADDevice::Nunchuk);
}

}  // namespace
