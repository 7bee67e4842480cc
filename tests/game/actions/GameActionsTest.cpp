/*
 * Runs single script statements against a small scene and checks their answers and what they leave
 * behind in attributes, objects and recorded sound. Input statements are fed by simulated keys and
 * remotes and read the state of the latest frame, so a key command needs a frame before it can be
 * asked about. The value statements work on the attributes of "me", and the presentation ones on
 * objects that a test adds to the scene. Such objects must be added before the first statement
 * runs, because that is when the scene is loaded.
 */
#include "game/actions/GameActions.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/script/Spawning.h"
#include "game/WiiControlData.h"
#include "host/Script.h"
#include "host/pad/Remote.h"
#include "platform/input/ZRInputManager.h"
#include "tests/support/TestAudio.h"
#include "tests/support/engine/SongScenes.h"
#include "tests/support/engine/TestGame.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

using namespace disc::scene;
using testing::ElementsAre;

/// Runs statements for the Global object "me".
struct Bench : TestGame {
    Bench() { me.Var("f", 10.0f).Var("i", 5).Var("b", true).Var("zero", 0).Var("outF", -1.0f).Var("outI", -1); }

    bool Run(Statement statement)
    {
        // The scene is loaded on the first statement and not in the constructor, so that a test
        // can still add objects, variables and scripts to it. Later calls keep the loaded objects
        // and their values.
        if (!std::exchange(loaded, true))
            Load(global);
        return TestGame::Run(global, std::move(statement), &Obj("me"));
    }

    Scene global{Scene::kGlobalName};
    Object& me = global.Add("me");
    bool loaded = false;
};

TEST(GameInputActions, ButtonsAreAskedForByTheirNumbersInTwoMaps)
{
    Bench game;
    const auto answers = [&] {
        return std::vector{game.Run(Ask("IF_BOP_BUTTON_PRESSED", 8)), game.Run(Ask("IF_BOP_BUTTON_HELD", 8)),
                           game.Run(Ask("IF_BOP_BTN_RELEASED", 8)), game.Run(Ask("IF_ACTION_BUTTON_HELD", 3)),
                           game.Run(Ask("IF_ACTION_BTN_RELEASED", 3))};
    };
    // Return is button 8 of the one map and button 3 of the other, so one key drives all five
    // answers. "Pressed" and "released" hold for a single frame, "held" for as long as the key is
    // down.
    game.Frames(2);
    host::RunCommand("down Return");
    game.Frames();
    EXPECT_THAT(answers(), ElementsAre(true, true, false, true, false));
    // Return is still down here, so none of these indexes may be mistaken for button 8.
    for (const int index : {-1, 7, 24, 103})
        EXPECT_FALSE(game.Run(Ask("IF_BOP_BUTTON_HELD", index))) << index;
    game.Frames();
    EXPECT_THAT(answers(), ElementsAre(false, true, false, true, false));
    host::RunCommand("up Return");
    game.Frames();
    EXPECT_THAT(answers(), ElementsAre(false, false, true, false, true));

    EXPECT_FALSE(game.Run(Any({Ask("IF_BOP_JOYSTICK"), Ask("ARE_CHEATS_ON")})));
    for (const char* idle : {"SET_PC_KEYS", "SET_CONTROL_SCHEME", "SAVE_PC_CONTROL_SCHEME", "SHOW_INPUT_CHARACTER"})
        EXPECT_TRUE(game.Run(Ask(idle))) << idle;
}

TEST(GameInputActions, EachLaneKeyIsOneGestureOfOnePlayer)
{
    Bench game;
    host::RunCommand("plug 2");
    const auto frame = [&] {
        game.Frames();
        gWiiControl.Update(0, 1.0f / 50);
        gWiiControl.Update(1, 1.0f / 50);
    };
    for (int gesture = 0; gesture < 8; ++gesture) {
        // Fifteen steps of 1/50 s let 0.3 s pass, so that the cool-down of the swing before cannot
        // swallow the next one.
        for (int rest = 0; rest < 15; ++rest)
            frame();
        // Each player has a row of four keys: gesture 5 is 5 / 4 = row 1 and 5 % 4 = key 1, the
        // second key of the second player.
        const std::string key = kLaneKeys[gesture / 4][gesture % 4];
        host::RunCommand("down " + key);
        frame();
        frame();
        host::RunCommand("up " + key);
        // No frame runs after the key goes up, so the answers still come from the last update. The
        // loop also asks for -1 and 8, one step outside the range at either end, and both must be
        // false.
        for (int asked = -1; asked <= 8; ++asked)
            EXPECT_EQ(game.Run(Ask("IF_ACTION_BUTTON_PRESSED", asked)), asked == gesture) << key << asked;
    }
}

TEST(GameInputActions, AnyControllerCanBeAskedAndItsStickMayStandInForTheDPad)
{
    Bench game;
    host::RunCommand("plug 2");
    game.Frames(2);
    game.Press("Space");
    EXPECT_TRUE(game.Run(Ask("IF_BUTTON_PRESSED_WITHIDX", 0, 1)));
    // The first question has the right button but the wrong controller, the second an index just
    // past the twelve buttons.
    EXPECT_FALSE(game.Run(Any({Ask("IF_BUTTON_PRESSED_WITHIDX", 0, 0), Ask("IF_BUTTON_PRESSED_WITHIDX", 12, 1)})));

    g_App->inputManager->pollAnalog = true;
    game.Frames();
    host::GetRemote(1).sensors.stick = {-1, 0};
    game.Frames();
    // A stick pushed fully to the left counts as button 5 and as no other button.
    for (int button = 0; button < 12; ++button)
        EXPECT_EQ(game.Run(Ask("IF_BUTTON_PRESSED_WITHIDX", button, 1)), button == 5) << button;
    g_App->inputManager->pollAnalog = false;
    // No frame runs in between, so the setting is looked at when the question is asked and not
    // when the stick is read.
    EXPECT_FALSE(game.Run(Ask("IF_BUTTON_PRESSED_WITHIDX", 5, 1)));
}

TEST(GameInputActions, APollCountsPressesUntilItIsChecked)
{
    Bench game;
    const auto pressLeft = [&] {
        game.Frames();
        game.Press("Left");
    };
    // No poll has been started yet, so even a check for 0 fails.
    EXPECT_FALSE(game.Run(Ask("CHECK_BOP_BUTTON_POLL", 200, 0, 0)));
    game.Run(Steps({Do("START_BOP_BUTTON_POLL", 4), Do("START_BOP_BUTTON_POLL", -1)}));
    pressLeft();
    pressLeft();
    game.Run(Do("START_BOP_BUTTON_POLL", 4));
    EXPECT_FALSE(game.Run(Ask("CHECK_BOP_BUTTON_POLL", -1, 4, 0)));
    pressLeft();
    // Left has been pressed three times since the first START, with a second START and a failed
    // check in between, and 3 is what is asked for.
    EXPECT_TRUE(game.Run(Ask("CHECK_BOP_BUTTON_POLL", 200, 0, 3)));
    pressLeft();
    EXPECT_TRUE(game.Run(Ask("CHECK_BOP_BUTTON_POLL", 4, 1, 4)));
    game.Run(Do("START_BOP_BUTTON_POLL", 4));
    EXPECT_TRUE(game.Run(Ask("CHECK_BOP_BUTTON_POLL", 4, 0, 0)));
}

TEST(ValueActions, RandomAmountsAreAddedAtOnceAsARateOrOverTime)
{
    Bench game;
    game.me.Script("roll", {Set(My("i"), 0), Do("ADD_RAND_TO_OBJECT", My("i"), -2.9f, 2.9f)});
    // The bounds are in the wrong order, and the first one is taken: 5 + 3 = 8.
    game.Run(Do("ADD_RAND_TO_OBJECT", game.me["i"], 3.0f, -3.0f));
    EXPECT_EQ(game.Int("me", "i"), 8);
    std::set<int32_t> rolled;
    for (int roll = 0; roll < 100; ++roll) {
        game.Execute("roll", &game.Obj("me"));
        rolled.insert(game.Int("me", "i"));
    }
    // Amounts lose their fraction towards zero, so 2.9 gives 2 and -2.9 gives -2; rounding would
    // bring in 3 and -3. If the spread is even, -2 and 2 each come up in about 0.9 / 5.8 = 16% of
    // rolls, so a hundred rolls all but surely show all five values.
    EXPECT_THAT(rolled, ElementsAre(-2, -1, 0, 1, 2));

    game.Frames();
    // A negative duration makes the amount a rate per second: 50 over a frame of 0.02 s adds 1 to
    // the 10. The frame run just before supplies that time.
    game.Run(Do("ADD_RAND_TO_OBJECT", My("f"), 50.0f, 50.0f, -1.0f));
    EXPECT_FLOAT_EQ(game.Float("me", "f"), 11.0f);
    // Spread over 2 s, the 4 adds 1 in the first half second, giving 12. The interpolation is then
    // killed, so the second half second adds nothing.
    game.Run(Do("ADD_RAND_TO_OBJECT", My("f"), 4.0f, 4.0f, 2.0f));
    game.Step(0.5f);
    game.Run(Do("KILL_INTERP", My("f")));
    game.Step(0.5f);
    EXPECT_FLOAT_EQ(game.Float("me", "f"), 12.0f);

    EXPECT_TRUE(game.Run(Do("ADD_RAND_TO_OBJECT", My("nothing"), 1.0f, 2.0f)));
    EXPECT_FALSE(game.Run(Unchecked("ADD_RAND_TO_OBJECT")));
}

TEST(ValueActions, ValuesAreMappedByTheMaximum)
{
    Bench game;
    const Attribute f = My("f"), i = My("i"), b = My("b"), zero = My("zero");
    const auto cases = [&](const Attribute& out) {
        // The share is (value - minimum) / maximum and not divided by the width of the range: 5
        // between 1 and 10 gives 4 / 10 and so 140, where the usual formula would give 144.4. Rows
        // that expect -1 have a bool among their numbers and must leave the output as it was set
        // before the run. Two bools in NORMALIZE_RANGE give the low end 7, not the 9 that 1 / 1
        // would give.
        return std::vector<std::pair<Statement, float>>{
            {Do("NORMALIZE_RANGE", i, f, out, 100.0f, 205.0f), 152.5f},
            {Do("NORMALIZE_RANGE", b, b, out, 7.0f, 9.0f), 7},
            {Do("NORMALIZE_RANGE_MINMAX", i, 1, f, out, 100, 200.0f), 140},
            {Do("NORMALIZE_RANGE_MINMAX", true, 0, 10, out, 100, 200), -1},
            {Do("NORMALIZE_FLOAT_MINMAX", i, 1.0f, 8.0f, out, 0.0f, -5.0f), -2.5f},
            {Unchecked("NORMALIZE_FLOAT_MINMAX", i, 1, 10, out, 100, 200), 140},
            {Unchecked("NORMALIZE_FLOAT_MINMAX", f, i, 20, out, 0.0f, 30), 7.5f},
            {Unchecked("NORMALIZE_FLOAT_MINMAX", i, true, 10.0f, out, 100.0f, 200.0f), -1},
            {Unchecked("NORMALIZE_FLOAT_MINMAX", i, 1.0f, 10.0f, out, 100.0f, b), -1},
        };
    };
    for (size_t index = 0; index < cases(f).size(); ++index) {
        // The pair is copied out, because the vector that cases returns is gone at the end of this
        // line.
        const auto [toFloat, expected] = cases(My("outF"))[index];
        game.Run(Steps({Set(My("outF"), -1.0f), Set(My("outI"), -1)}));
        // Clears the changed mark that setting -1 may have left, so that the check below sees only
        // what the statement itself does: it writes the value without marking the attribute.
        game.Obj("me").GetAttribute("outF")->TakeChanged();
        EXPECT_TRUE(game.Run(All({toFloat, cases(My("outI"))[index].first})));
        EXPECT_EQ(game.Float("me", "outF"), expected) << index;
        // The integer output drops the fraction towards zero: 152.5 is stored as 152 and -2.5 as
        // -2.
        EXPECT_EQ(game.Int("me", "outI"), static_cast<int32_t>(expected)) << index;
        EXPECT_FALSE(game.Obj("me").GetAttribute("outF")->TakeChanged());
    }
    EXPECT_FALSE(game.Run(Do("NORMALIZE_RANGE_MINMAX", 1, 0, 2, My("nothing"), 0, 1)));
}

TEST(ValueActions, AZeroRangeMapsToAnInfinityOrNaNAndAnIntegerTakesItSaturated)
{
    Bench game;
    const Attribute f = My("f"), i = My("i"), zero = My("zero");
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const auto cases = [&](const Attribute& out) {
        return std::vector<Statement>{
            Do("NORMALIZE_RANGE", i, zero, out, 100.0f, 200.0f),
            Do("NORMALIZE_RANGE_MINMAX", 5.0f, 1, 0, out, 100, 200),
            Do("NORMALIZE_FLOAT_MINMAX", f, 1.0f, 0.0f, out, 200.0f, 100.0f),
            Do("NORMALIZE_RANGE", zero, zero, out, 100.0f, 200.0f),
        };
    };
    // The rows follow the divisions: 5 / 0 and 4 / 0 are positive infinity, 9 / 0 is turned
    // negative by an output range that falls from 200 to 100, and 0 / 0 is NaN, which an integer
    // stores as 0.
    const struct {
        float toFloat;
        int32_t toInteger;
    } expected[] = {{kInfinity, INT32_MAX}, {kInfinity, INT32_MAX}, {-kInfinity, INT32_MIN}, {NAN, 0}};
    for (size_t index = 0; index < std::size(expected); ++index) {
        EXPECT_TRUE(game.Run(All({cases(My("outF"))[index], cases(My("outI"))[index]})));
        // NaN is unequal to itself, so a plain float comparison would fail in the last row.
        EXPECT_THAT(game.Float("me", "outF"), testing::NanSensitiveFloatEq(expected[index].toFloat)) << index;
        EXPECT_EQ(game.Int("me", "outI"), expected[index].toInteger) << index;
    }
}

TEST(PresentationActions, A2DObjectIsSpawnedWhereAnotherIsOnTheScreen)
{
    Bench game;
    Object& spark = game.global.Add("spark").At(1, 2).Inactive();
    spark.Add("glow");
    const Object& place = game.global.Add("panel").At(100, 50).Add("place").At(20, 5);
    // This statement has no effect of its own here; running it loads the scene, so that a frame
    // can pass before the spawn.
    game.Run(Do("SET_PC_KEYS"));
    game.Frames();
    game.Run(Do("SPAWN_2D_OBJ", spark, place, 0));

    GObject& copy = **GetSpawnsObject()->GetChildren().GetAt(0);
    // The position is that of "place" on the screen, 100 + 20 and 50 + 5. The spark's own (1, 2)
    // is replaced, not added.
    EXPECT_EQ(GFn_2DTransform(copy).GetPos().x, 120);
    EXPECT_EQ(GFn_2DTransform(copy).GetPos().y, 55);
    EXPECT_EQ(copy.GetChildren().GetCount(), 1);
    EXPECT_FALSE(copy.IsActive());
}

TEST(PresentationActions, CamerasTakeTurnsEachWithTheSequenceOfItsNumber)
{
    Bench game;
    Object& cameras = game.global.Add("cameras");
    for (const char* name : {"Cam1_z9", "Cam12_z9", "Cam3_z9"})
        cameras.Add(name).At(0, 0, 0).With("Camera");
    cameras.Add("lamp4");
    Object& zone = game.global.Add("zone").With("AssetZone");
    // Each track holds its sequence's id, 1 to 5 in the order of the names, for two seconds, so
    // "f" tells which sequence is playing.
    for (float id = 1; const char* name : {"RuSeq3_z1", "KesSeq12_z1", "RuSeq1_2_z7", "RuSeq03_z12", "RuSeq12_z1"}) {
        zone.Sequence(name, {Track(My("f"), {{0, id}, {2, id}})});
        ++id;
    }

    std::string previous;
    for (int cut = 0; cut < 6; ++cut) {
        game.Run(Do("RANDOM_CAM_SEQ", zone, 1, cameras, 30.0f, 0));
        game.Frames(5);
        const std::string active = game.Obj("Cam12_z9").IsActive() ? "Cam12_z9" : "Cam3_z9";
        EXPECT_NE(game.Obj("Cam12_z9").IsActive(), game.Obj("Cam3_z9").IsActive());
        // Two cameras are in the draw, so never repeating the last one means strict alternation.
        // The first cut passes because previous is still empty.
        EXPECT_NE(active, std::exchange(previous, active));
        // Cam12 plays RuSeq1_2_z7, the third name, and Cam3 plays RuSeq03_z12, the fourth, so an
        // underscore or a leading zero does not spoil the number. RuSeq12_z1 and RuSeq3_z1 carry
        // the same numbers and are not chosen.
        EXPECT_EQ(game.Float("me", "f"), active == "Cam12_z9" ? 3.0f : 4.0f);
    }
    // Cam1 takes no turn and the lamp is no camera, so neither is ever switched off.
    EXPECT_TRUE(game.Obj("Cam1_z9").IsActive() && game.Obj("lamp4").IsActive());
    EXPECT_TRUE(game.Run(Do("RANDOM_CAM_SEQ", zone, 1, zone, 30.0f, 0))) << "no cameras";
}

TEST(PresentationActions, AnEffectPlaysOnceUntilItIsForgottenAndAtItsCategorysVolume)
{
    Bench game;
    game.data.Write("audio/sfx/fx.sbk", disc::WriteSoundBank({{{"beep", Tone(500, 0.03, 4000), "sfx"}}}));
    game.Run(Do("LOAD_SFX_BANK", 0, "fx"));
    const auto peakOf = [&](const Code& code) {
        const SoundRecording recording;
        game.Run(Steps(code));
        game.Frames(5);
        return recording.Finish().left.Peak();
    };
    const Statement beep = Do("PLAY_SFX_WBANK_MAGIC", "fx", "beep");
    const Statement clear = Do("CLEAR_SFX_MAGIC");

    const int once = peakOf({Do("PLAY_SFX_WITHBANK", "fx", "beep")});
    ASSERT_GT(once, 1000);
    // Two equal tones started together would be about twice as loud, so a peak near that of one
    // tone shows that the second call was silent.
    EXPECT_NEAR(peakOf({beep, beep}), once, 50);
    for (int other = 1; other <= 16; ++other) {
        game.Run(Do("PLAY_SFX_WBANK_MAGIC", "fx", "other" + std::to_string(other)));
        // Sixteen names are remembered: with 15 others "beep" is still among them and stays
        // silent, and the 16th pushes it out. Asking for it again after the 15th does not renew
        // its place, or it would outlive the next one. The other names count although the bank has
        // no such sounds.
        if (other >= 15) {
            EXPECT_NEAR(peakOf({beep}), other == 16 ? once : 0, 50) << "after " << other << " others";
        }
    }
    EXPECT_EQ(peakOf({clear, Do("PLAY_SFX_WBANK_MAGIC", "fx", "beep", 0, 0, kMe)}), 0) << "it has no transform";

    // SET_AUDIO_VOL counts in tenths, so the 5 in "i" must sound like 0.5 set directly. The list
    // of remembered names is cleared before each take, or the beep would not play again.
    const int atFiveTenths = peakOf({clear, Do("SET_AUDIO_VOL", "sfx", My("i")), beep});
    EXPECT_NEAR(atFiveTenths, peakOf({clear, Do("SET_CATEGORY_VOL", "sfx", 0.5f), beep}), 50);
}

}  // namespace
