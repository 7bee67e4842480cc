/*
 * Checks animation tags, which run a script when a playing animation passes a frame. The tags lie
 * in a set of their own, found by the name of the library and then of the animation. The fixture
 * writes a figure library and a counting script; a test then loads tags, starts an animation
 * through the skeletal functions and reads the count after stepping. The later tests cover which
 * set wins when several fit, and the byte layout of the block.
 */
#include "engine/objects/animation/GAnimTagSet.h"

#include "engine/core/loading/GLoadScene.h"
#include "engine/script/Spawning.h"
#include "platform/util/ByteReader.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestFigure.h"

namespace {

using namespace disc::scene;
using namespace figure;

/// The script "count" adds 1 to the figure's "runs".
struct AnimTagTest : testing::Test {
    AnimTagTest()
    {
        WriteLibrary(game);
        hero.Var("runs", 0).Script("count", {disc::scene::Add(My("runs"), 1)});
    }

    void Load(std::vector<AnimationTag> tags)
    {
        scene.Add("tags").AnimationTags("figure", {{"REACH", std::move(tags)}});
        game.Load(scene);
    }

    /// How often "count" ran in each of so many steps, as digits.
    std::string Runs(int steps)
    {
        std::string runs;
        for (int step = 0; step < steps; ++step) {
            // Set back before each step, so that a digit counts the runs of that step alone.
            game.Obj("figure").SetAttrib("runs", 0);
            game.Step(kStep);
            runs += std::to_string(game.Int("figure", "runs"));
        }
        return runs;
    }

    TestScene game;
    Scene scene{"World_Test"};
    Object& hero = figure::Add(scene);
};

TEST_F(AnimTagTest, TagsRunAsTheirFramesArePassed)
{
    // A step covers 3 of the 30 frames. The tag at 10 is passed in the fourth step, from 9 to 12,
    // and after a loop in the fourteenth. With a length of 7 it also runs in the steps to 15 and
    // 18, as 17 is still inside. The tag at 0 runs in the first step and in the tenth, which
    // wraps. Blending over 0.6 seconds adds a sixth a step, so the third step, at 0.5, is the
    // first above 0.4.
    const struct {
        AnimationTag tag;
        GAnimOptions options;
        const char* runs;
    } cases[] = {
        {{10, "count"}, {.flags = kAnimLoop}, "00010000000001"},
        {{10, "count", 7}, {.flags = kAnimLoop}, "00011100000001"},
        {{0, "count"}, {.flags = kAnimLoop}, "10000000010000"},
        {{30, "count"}, {}, "00000000010000"},
        {{10, "count"}, {.flags = kAnimReverse, .startFrame = 19}, "11101110000000"},
        {{1, "count", 20}, {.blendTime = 0.6f}, "00111110000000"},  // from a weight of 0.4 on
        {{10, "absent"}, {}, "00000000000000"},
    };
    for (const auto& [tag, options, runs] : cases) {
        // Each case works on a copy, or the tags would pile up in the shared scene.
        Scene tagged = scene;
        tagged.Add("tags").AnimationTags("figure", {{"REACH", {tag}}});
        game.Load(tagged);
        Skeletal().ChangeAnim("reach", options);
        EXPECT_EQ(Runs(14), runs) << tag.frame;
    }
}

TEST_F(AnimTagTest, OnlyATaggedAnimationEndsAndGoesOnToTheNext)
{
    // An empty list still makes reach a tagged animation, so it ends and hands over to lift. raise
    // has no list, so it holds its last pose and its next is not played.
    Load({});
    Skeletal().ChangeAnim("reach", {.next = "lift"});
    game.Step(kStep, 25);
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 20, 0));

    Skeletal().ChangeAnim("raise", {.next = "lift"});
    Skeletal().ChangeAnim("reach", {.layer = 1});
    game.Step(kStep, 25);
    EXPECT_THAT(PositionOf(kHand), IsAt(0, 20, 0));
    EXPECT_TRUE(Skeletal().Data().layers[1].IsEmpty());
}

TEST_F(AnimTagTest, AScriptThatChangesTheAnimationEndsTheWalk)
{
    hero.Script("change", {Do("CHANGE_OBJ_ANIM", kMe, "lift", 0.0f, 0, 1)});
    Load({{1, "count"}, {2, "change"}, {3, "count"}});
    Skeletal().ChangeAnim("reach", {});
    // Frames 1, 2 and 3 are passed in one step. The first tag counts, the second puts lift in
    // place of reach, and the third is dropped; running it would give 2.
    EXPECT_EQ(Runs(2), "10");
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 20, 0));
}

TEST_F(AnimTagTest, ScriptsMayMoveThePoolAndTheSceneMayGoUnderAPlayingLink)
{
    hero.Script("crowd", Code(16, Do("SPAWN_OBJ", hero, hero, false)));
    Load({{1, "crowd"}, {2, "count"}, {8, "count"}});
    GObject& copy = *SpawnObject_ForAction(GetSpawnsObject(), game.Obj("figure"), {});
    game.Step(kStep);

    GFn_Skeletal skeletal(copy);
    // A pointer taken from Data() does not last: the 16 objects spawned at frame 1 make the pool
    // move. The tag at 2 must still run after that, in the same step.
    const GSkeletal* before = &skeletal.Data();
    skeletal.ChangeAnim("reach", {.flags = kAnimLoop});
    game.Step(kStep, 2);
    ASSERT_NE(&skeletal.Data(), before);
    EXPECT_EQ(copy.GetAttributeVal_Int("runs"), 1);

    // The copy stands under the spawns object and outlasts the scene, while the tags go with the
    // scene. The link plays on from 6 to 12 and passes frame 8 without a run.
    game.Write(Scene("World_Next"));
    GLoadScene_WaitForUpdate(GScope::World, "World_Next");
    game.Step(kStep, 2);
    EXPECT_EQ(copy.GetAttributeVal_Int("runs"), 1);
    EXPECT_FLOAT_EQ(skeletal.Data().layers[0].GetAt(0)->time, 12.0f);
}

TEST_F(AnimTagTest, ASiblingScopesListReplacesTheFirstOfTheOwn)
{
    Scene global("G_Start");
    global.Add("theirs").AnimationTags("figure", {{"walk", {{7, "x"}}}});
    game.Load(global);
    scene.Add("other").AnimationTags("Figure", {{"lift", {}}});
    scene.Add("first").AnimationTags("figure", {{"walk", {{1, "x"}}}, {"raise", {{2, "x"}}}});
    scene.Add("second").AnimationTags("figure", {{"lift", {}}});
    game.Load(scene);

    // For walk the global list takes the place of the world's, while raise is still found in the
    // world's first set. lift is not found: one set is for "Figure", which differs in case, and
    // the second set for "figure" is not searched.
    EXPECT_EQ(GFindAnimTags(*g_pWorldRoot, "figure", "walk")->tags[0].startFrame, 7);
    EXPECT_EQ(GFindAnimTags(*g_pWorldRoot, "figure", "raise")->tags[0].startFrame, 2);
    EXPECT_EQ(GFindAnimTags(*g_pWorldRoot, "figure", "lift"), nullptr);
}

TEST_F(AnimTagTest, KeepsBothOfTwoNamesThatDifferOnlyInCaseAndFindsTheFirst)
{
    scene.Add("tags").AnimationTags("figure", {{"Walk", {{3, "count"}}}, {"WALK", {{5, "count"}}}});
    game.Load(scene);
    const GFn_AnimTagSet set(game.Obj("tags"));
    EXPECT_EQ(set.Data().lists.size(), 2u);
    // Animation names match without regard to case, unlike the library names.
    EXPECT_EQ(set.GetTags("walk")->tags[0].startFrame, 3);

    const disc::Bytes none = {0, 0, 0, 0, 'n', 'e', 'x', 't'};
    ByteReader in(none);
    GFn_AnimTagSet(game.Obj("tags")).HandleCustomTag({.readFrom = &in});
    EXPECT_EQ(in.Remaining(), 4u) << "a count of 0 ends the block";
    EXPECT_EQ(set.GetTags("walk"), nullptr);
}

TEST_F(AnimTagTest, ReadsItsBlockAndRefusesADamagedOne)
{
    // Numbers are big-endian, and strings end in a zero and are padded to four bytes. The count
    // for run is -1, which gives an empty list. The frame bytes 0, 0, 1, 2 make 256 + 2 = 258.
    const disc::Bytes block = {0,   0,   0,   2,                                              // lists
                               'r', 'u', 'n', 0,   0xFF, 0xFF, 0xFF, 0xFF,                    // no tags
                               'w', 'a', 'l', 'k', 0,    0,    0,    0,    0,   0,   0,   1,  // one tag:
                               0,   0,   1,   2,   0,    0,    0,    5,    'c', 'o', 'u', 'n',
                               't', 0,   0,   0};  // frame, length, script
    Load({});
    GFn_AnimTagSet set(game.Obj("tags"));

    ByteReader in(block);
    set.HandleCustomTag({.readFrom = &in});
    ASSERT_TRUE(in.Ok());
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_TRUE(set.GetTags("run")->tags.empty());
    const SAnimTag& tag = set.GetTags("walk")->tags[0];
    EXPECT_EQ(tag.startFrame, 258);
    EXPECT_EQ(tag.frameCount, 5);
    EXPECT_EQ(tag.script, g_pWorldRoot->GetScript("count"));

    // A block that lacks no more than its last byte of padding is refused too.
    for (size_t size = 0; size < block.size(); ++size) {
        ByteReader cut(block.data(), size);
        set.HandleCustomTag({.readFrom = &cut});
        EXPECT_FALSE(cut.Ok()) << size;
    }
}

}  // namespace
