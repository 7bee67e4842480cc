/*
 * Checks the parametric animator by loading a scene with one, setting its function or clock,
 * playing a frame and reading the attribute it writes. The first two tests set the global time by
 * script and write absolute values, while the third adds to a parent's attributes.
 */
#include "game/GParametric_BOP.h"

#include "tests/support/engine/TestGame.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::scene;

TEST(Parametric, GivesEachFunctionOfTheGlobalTime)
{
    // prmGBPM takes the tempo from the script: 2 s x 67.5 / 60 = 2.25 beats. The 99 in x shows
    // whether function 0 really writes its 0.
    Scene scene("World_Test");
    scene.Script("tune", {Do("PARAMETRIC_SET_TIME", 2.0f), Do("PARAMETRIC_SET_BPM", 67.5f)});
    scene.Add("ball")
        .Var("x", 99.0f)
        .With("Parametric_BOP", {{"prmA", 2.0f},
                                 {"prmB", 3.0f},
                                 {"prmC", 0.5f},
                                 {"prmD", 7.0f},
                                 {"prmGTim", Enum(1)},
                                 {"prmGBPM", true},
                                 {"prmAbst", true},
                                 {"prmTarg", "x"}});
    TestGame game;
    game.Load(scene);
    game.Execute("tune");

    // Two seconds are two and a quarter beats. sin 7.5 = 0.9380, and cos 7.5 = 0.3466.
    const float expected[] = {0, 2, 7, 14.5f, 36, 8.876f, 7.6933f, 2.25f, 2.75f, 2.0625f, 2.5f, 2.5f, 2.9375f, 0};
    // With A = 2, B = 3, C = 0.5, D = 7 and t = 2, function 2 gives At + B = 7, function 3 gives 8
    // + 6 + 0.5 = 14.5, and function 5 gives 2 sin(3 x 2.5) + 7 = 8.876. Functions 7 to 12 use the
    // place in the beat, 0.25: function 9 gives 2 + 0.25² = 2.0625.
    for (int32_t function = 0; const float value : expected) {
        game.Obj("ball").SetAttrib("prmFunc", function++);
        game.Frames();
        EXPECT_NEAR(game.Float("ball", "x"), value, 1e-3f) << "function " << function - 1;
    }
}

TEST(Parametric, BeforeTimeZeroTheBeatCountsBackFromItsStart)
{
    // Without prmGBPM, prmC is the tempo: -0.125 s x 120 / 60 = -0.25 beats.
    Scene scene("World_Test");
    scene.Script("tune", {Do("PARAMETRIC_SET_TIME", -0.125f)});
    scene.Add("ball")
        .Var("x", 99.0f)
        .With("Parametric_BOP", {{"prmA", 2.0f},
                                 {"prmB", 3.0f},
                                 {"prmC", 120.0f},
                                 {"prmGTim", Enum(1)},
                                 {"prmAbst", true},
                                 {"prmTarg", "x"}});
    TestGame game;
    game.Load(scene);
    game.Execute("tune");

    // A quarter of a beat before time 0: the place in the beat is -0.25, and its root -0.5.
    const std::pair<int32_t, float> valuesByFunction[] = {{7, 1.75f}, {8, 3.25f}, {9, 2.0625f},
                                                          {10, 3.5f}, {11, 1.5f}, {12, 2.9375f}};
    // The root keeps the sign of the place, so function 11 gives 2 - 0.5 = 1.5 and function 10
    // gives 3 + 0.5 = 3.5.
    for (const auto& [function, value] : valuesByFunction) {
        game.Obj("ball").SetAttrib("prmFunc", function);
        game.Frames();
        EXPECT_FLOAT_EQ(game.Float("ball", "x"), value) << "function " << function;
    }
}

TEST(Parametric, AddsItsChangeToTheParentsFloatsByAnyOfItsClocks)
{
    Scene scene("World_Test");
    Object& parent = scene.Add("parent").At(10, 20).Var("count", 5);
    parent.Add("animator")
        .Var("beat", 4.0f)
        .With("Parametric_BOP", {{"prmFunc", Enum(2)},
                                 {"prmA", 2.0f},
                                 {"prmB", 1.0f},
                                 {"prmPrnt", true},
                                 {"prmImpT", "beat"},
                                 {"prmTarg", "2Dtx,,count,2DPri,objActv,nothing,2Dty"}});
    TestGame game;
    game.Load(scene);

    // The function is 2t + 1. Clock 0 is the animator's own time, 0.5 and then 1; clock 2 reads
    // "beat", 2 x 4 + 1 = 9; clock 3 gives the step of 0.5. The last 4 means t = 1.5, so the own
    // time stood still under the other clocks.
    const std::pair<int32_t, float> valuesByClock[] = {{0, 2}, {0, 3}, {2, 9}, {3, 2}, {0, 4}};
    for (const auto& [clock, value] : valuesByClock) {
        game.Obj("animator").SetAttrib("prmGTim", clock);
        game.Step(0.5f);
        // The sum starts from 10 each time, so changes do not pile up from frame to frame.
        EXPECT_EQ(game.Float("parent", "2Dtx"), 10 + value);
        EXPECT_EQ(game.Float("parent", "2Dty"), 20 + value);
    }
    // Attributes that are not floats keep their values, and the empty and unknown names in the
    // list do not stop 2Dty after them from being reached.
    EXPECT_EQ(game.Int("parent", "count"), 5);
    EXPECT_EQ(game.Int("parent", "2DPri"), 1);
}

}  // namespace
