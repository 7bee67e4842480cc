/*
 * Drives the input actions with simulated keys, stick positions and rumble. Some tests count in a
 * script that runs every frame how often a condition holds, which shows whether it is true once or
 * for as long as the button is down. Others use Run, which loads a new scene for each action, so
 * whatever they check from one call to the next, such as a button poll or a pad's rumble, has to
 * outlast a change of scene.
 */
#include "engine/services/input/IInputMan.h"
#include "host/Script.h"
#include "host/pad/Remote.h"
#include "platform/input/ZRInputManager.h"
#include "tests/engine/script/actions/RunActions.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::scene;

// The button numbers as scripts give them. The plus sign used with them below turns the enumerator
// into a plain integer for the script parameter.
enum Button { kA = 0, kLeft = 5 };
enum Comparison { kEqual, kLess, kGreater };

struct InputActions : testing::Test {
    InputActions() { game.Live(5); }

    // True if the action, run as the only statement of a new scene's script, answers true.
    bool Run(Statement action) { return RunActions(game, {std::move(action)}); }

    TestScene game;
};

TEST_F(InputActions, SeeEachStageOfAPress)
{
    Scene scene("World_Test");
    Object& counts = scene.Add("counts").Var("down", 0).Var("repeat", 0).Var("held", 0).Var("up", 0).Var("other", 0);
    counts.On("always", {
                            If(Ask("IF_BUTTON_PRESSED", +kLeft), {Add(My("down"), 1)}),
                            If(Ask("IF_BUTTON_PRESSED_REPEAT", +kLeft), {Add(My("repeat"), 1)}),
                            If(Ask("IF_BUTTON_HELD", +kLeft), {Add(My("held"), 1)}),
                            If(Ask("IF_BUTTON_RELEASED", +kLeft), {Add(My("up"), 1)}),
                            If(Any({Ask("IF_BUTTON_HELD", +kA), Ask("IF_BUTTON_HELD", 12)}), {Add(My("other"), 1)}),
                        });
    game.Load(scene);

    int menuEdges = 0;
    host::RunCommand("down Left");
    // Ten frames with the button down: the held count rises in each, while the press, its repeat
    // and the menu's edge count once.
    for (int frame = 0; frame < 10; ++frame) {
        game.Live();
        menuEdges += g_IInputMan.IsButtonEdge(MenuButton::Left);
        EXPECT_FALSE(g_IInputMan.IsButtonEdge(MenuButton::Select));
    }
    host::RunCommand("up Left");
    // Leaves time for the release to be seen. The held count must stay at 10 during these frames.
    game.Live(5);

    EXPECT_EQ(menuEdges, 1);
    // The first element is spelled out as a pair because the type of the list is deduced from it;
    // the braced ones then convert to it.
    for (const auto& [name, count] : {std::pair("down", 1), {"repeat", 1}, {"held", 10}, {"up", 1}, {"other", 0}})
        EXPECT_EQ(game.Int("counts", name), count) << name;
}

TEST_F(InputActions, AStickCountsOnceAsItIsPushed)
{
    constexpr int kStickLeft = 2, kStickRight = 3;
    Scene scene("World_Test");
    Object& counts = scene.Add("counts").Var("right", 0).Var("other", 0);
    counts.On("always", {
                            If(Ask("PAD_INPUT_ANALOG", 0, 0, kStickRight), {Add(My("right"), 1)}),
                            If(Ask("PAD_INPUT_ANALOG", 0, 0, kStickLeft), {Add(My("other"), 1)}),
                            If(Ask("PAD_INPUT_ANALOG", 0, 2, kStickRight), {Add(My("other"), 1)}),
                        });
    game.Load(scene);
    // The stick stays pushed for all five frames, but only the first of them may count.
    host::GetRemote(0).sensors.stick = {1.0f, 0.0f};
    game.Live(5);

    EXPECT_EQ(game.Int("counts", "right"), 1);
    EXPECT_EQ(game.Int("counts", "other"), 0);
}

TEST_F(InputActions, APollCountsPressesUntilItIsCheckedAlsoDuringAPause)
{
    // No poll has been started, so the answer is false although a count of 0 would match.
    EXPECT_FALSE(Run(Ask("CHECK_BUTTON_POLL", 12, +kEqual, 0)));
    Run(Do("START_BUTTON_POLL", +kLeft));
    game.Tap("Left");
    // Starting the same poll again must not reset it: the tap before and the tap during the pause
    // add up to 2.
    Run(Steps({Do("START_BUTTON_POLL", +kLeft), Do("PAUSE_GAME", kNobody)}));
    game.Tap("Left");
    game.Tap("Return");

    // The button given here is not the polled one, and the check still reads the count of the
    // running poll.
    EXPECT_TRUE(Run(Ask("CHECK_BUTTON_POLL", 12, +kEqual, 2)));
    game.Tap("Left");
    // The check above ended the counting, so the last tap is not added: the count is still 2, and
    // 2 < 3 holds. With that tap it would be 3 and the answer false.
    EXPECT_TRUE(Run(Ask("CHECK_BUTTON_POLL", +kLeft, +kLess, 3)));
    EXPECT_FALSE(Run(Ask("CHECK_BUTTON_POLL", +kLeft, 5, 2)));
}

TEST_F(InputActions, ThePressThatSwitchesInputOffCountsOnce)
{
    Run(Do("START_BUTTON_POLL", +kA));
    Scene scene("World_Test");
    scene.On("always", {If(Ask("IF_BUTTON_PRESSED", +kA), {Do("TOGGLE_INPUT_ONOFF", 0)})});
    game.Load(scene);
    // The first tap switches input off in the frame that sees it and still counts; the second
    // comes too late. The poll therefore ends at 1.
    game.Tap("Return");
    game.Tap("Return");
    EXPECT_TRUE(Run(Ask("CHECK_BUTTON_POLL", +kA, +kEqual, 1)));

    // A press made while it was off does not arrive late either.
    game.Tap("Left");
    Run(Steps({Do("TOGGLE_INPUT_ONOFF", 1), Do("START_BUTTON_POLL", +kLeft)}));
    game.Live(2);
    game.Tap("Left");
    EXPECT_TRUE(Run(Ask("CHECK_BUTTON_POLL", +kLeft, +kEqual, 1)));
}

TEST_F(InputActions, DriveRumbleAndTheControllersSettings)
{
    Run(Do("PAD_VIBRATE", 0, 2, 100, 0.2f));
    // Six frames are 0.1 seconds, within the rumble of 0.2 seconds. The twelve further frames
    // below bring it to 0.3 seconds, past its end.
    game.Live(6);
    EXPECT_TRUE(Run(Ask("PAD_IS_VIBRATING", 0)));
    EXPECT_FALSE(Run(Ask("PAD_IS_VIBRATING", 4)));
    game.Live(12);
    EXPECT_FALSE(Run(Ask("PAD_IS_VIBRATING", 0)));
    for (const Statement& stop : {Do("PAD_STOP_VIBRATION", 0), Do("PAD_STOP_ALL_VIBRATIONS")}) {
        Run(Steps({Do("PAD_VIBRATE", 0, 0, 100, 0.0f), stop}));
        EXPECT_FALSE(Run(Ask("PAD_IS_VIBRATING", 0)));
    }
    Run(Do("PAD_ENABLE_VIBRATIONS", 1, 0));
    EXPECT_TRUE(Run(Ask("PAD_VIBRATION_ENABLED", 0)));
    EXPECT_FALSE(Run(Ask("PAD_VIBRATION_ENABLED", 1)));

    EXPECT_FALSE(Run(Ask("IF_JOYSTICK")));
    game.Tap("Space");
    EXPECT_TRUE(Run(Ask("IF_JOYSTICK")));

    const ZRInputManager& input = *g_App->inputManager;
    // The count in use is one more than the number given, so 1 allows two pads. For the analog
    // poll, 2 does not count as on.
    Run(Steps({Do("PAD_COUNT_ALLOWED", 1), Do("PAD_ENABLE_POLL_ANALOG", 2), Do("PAD_ENABLE_DISCONNECT", 0)}));
    EXPECT_EQ(input.GetNumberJoypadsInUse(), 2u);
    EXPECT_FALSE(input.pollAnalog || input.alertChecksEnabled);
    Run(Do("PAD_COUNT_ALLOWED", 9));
    EXPECT_EQ(input.GetNumberJoypadsInUse(), 4u);
    Run(Do("PAD_COUNT_ALLOWED", -1));
    EXPECT_EQ(input.GetNumberJoypadsInUse(), 0u);
    // One more than -5 is -4, which as an unsigned number is huge and is cut to 4, whereas -1
    // above gives exactly 0.
    Run(Do("PAD_COUNT_ALLOWED", -5));
    EXPECT_EQ(input.GetNumberJoypadsInUse(), 4u) << "the manager's own limit, for a count that wraps";
}

TEST_F(InputActions, AControllerNumberOutsideThePadsIsLeftAlone)
{
    host::GetRemote(0).sensors.stick = {1.0f, 0.0f};
    game.Live(2);
    // The low two bits of 4, 8 and 0x80 are zero, so a number that was merely masked would reach
    // pad 0. The checks after the loop make sure that pad 0 was not touched.
    for (const int pad : {-1, 4, 8, 0x80}) {
        Run(Steps({Do("PAD_ENABLE_VIBRATIONS", pad, 0), Do("PAD_VIBRATE", pad, 2, 100, 1.0f),
                   Do("PAD_STOP_VIBRATION", pad)}));
        EXPECT_FALSE(Run(Ask("PAD_IS_VIBRATING", pad))) << pad;
        EXPECT_FALSE(Run(Ask("PAD_VIBRATION_ENABLED", pad))) << pad;
        EXPECT_FALSE(Run(Ask("PAD_INPUT_ANALOG", pad, 0, 3))) << pad;
    }
    EXPECT_TRUE(Run(Ask("PAD_VIBRATION_ENABLED", 0)));
    EXPECT_FALSE(Run(Ask("PAD_IS_VIBRATING", 0)));
}

}  // namespace
