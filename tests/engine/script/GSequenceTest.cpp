/*
 * Plays keyframed tracks on the attributes of small scenes, first by applying a sequence at a
 * chosen frame, then through g_sequencePlayer, which scripts start and stop and which advances
 * with the game's steps. Sequences and scripts must be in the Scene before a ProbedScene is built
 * from it; after that the tests work on live objects. My aims a track at the object a sequence is
 * played on, Of at a named one. Clock tracks write the frame number, so the value read back tells
 * where playback stands.
 */
#include "engine/script/GSequence.h"

#include "engine/script/GSequence_Player.h"
#include "tests/engine/script/ScriptProbes.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace disc::scene;
using namespace probes;

/// Writes the frame itself, from well before the start to well after the end.
Track Clock(Attribute target)
{
    return Track(std::move(target), {{-64, -64.0f}, {64, 64.0f}}).From(-64);
}

TEST(Sequences, KeysBlendByTheirTypeAndTheirChannelsMode)
{
    const auto ramp = [] { return Track(My("f"), {{0, 0.0f}, {10, 1.0f}}); };
    // A held key still counts on the very frame of the next one, so 10 gives 0 and 10.01 gives 1.
    // The switched track below changes at 10 itself.
    const Track held(My("f"), {{0, 0.0f, kHold}, {10, 1.0f}});
    const Track curve = Track(My("f"), {{0, 1.0f}, {10, 2.0f}, {20, 6.0f}, {30, 3.0f}}).Cubic();
    const Track switched(My("i"), {{0, false}, {10, true}});
    const struct {
        Track track;
        float frame;
        float expected;
    } cases[] = {
        {ramp(), 5, 0.5f},
        {ramp().From(-5), -3, 0},
        {ramp(), -3, 99},  // before the channel's start
        {ramp(), 12, 1},
        {ramp().Eased(), 2.5f, 0.1464466f},
        {ramp().With(Track::Blend{3}), 2.5f, 0.1464466f},
        {held, 10, 0},
        {held, 10.01f, 1},
        {curve, 15, 4.5f},  // -2/8 + 1/4 + 5/2 + 2
        {curve, 5, 1.0f},   // the first key counts twice: 4/8 - 4/4 + 1/2 + 1
        {curve, 25, 5.0f},  // and the last: 4/8 - 8/4 + 1/2 + 6
        {Track(My("f"), {{4, 3.0f}}), 9, 3},
        {Track(My("f"), {}), 9, 99},
        {Track(My("f"), {{0, 170.0f}, {10, -170.0f}}), 5, 0},
        {Track(My("ry"), {{0, 170.0f}, {10, -170.0f}}), 5, 180},
        {Track(My("ry"), {{0, -170.0f}, {10, 170.0f}}), 5, -180},
        {Track(My("ry"), {{0, 350.0f}, {10, 10.0f}}), 5, 180},
        {Track(My("i"), {{0, 0}, {10, 3}}), 5, 1},
        {Track(My("i"), {{0, 0}, {10, -3}}), 5, -1},
        {Track(My("i"), {{0, 1}, {10, 2}, {20, 6}, {30, 3}}).Cubic(), 15, 4},
        {switched, 9.99f, 0},
        {switched, 10, 1},
        {Track(My("i"), {{0, Enum(2)}, {10, Enum(8)}}).Cubic(), 9, 2},
        {Track(My("objActv"), {{0, 4}, {10, 8}}), 5, 6},
    };
    Scene scene("World_Test");
    scene.Add("actor").At(0, 0, 0).Var("f", 0.0f).Var("i", 0);
    for (const auto& c : cases)
        scene.Sequence("case" + std::to_string(&c - cases), {c.track}, 30);
    ProbedScene game(scene);
    GObject& actor = game.Obj("actor");

    for (const auto& c : cases) {
        // 99 is in none of the tracks, so finding it afterwards means that nothing was written.
        actor.SetAttrib("f", 99.0f);
        actor.SetAttrib("i", 99);
        g_pWorldRoot->GetSequence("case" + std::to_string(&c - cases))->Apply(c.frame, &actor);
        const GAttribute& result = *actor.GetAttribute(c.track.target.name);
        const float value = result.GetKind() == GAttributeType::Float ? result.GetFloat() : result.GetInt();
        EXPECT_NEAR(value, c.expected, 1e-5f) << &c - cases;
    }
}

TEST(Sequences, ACubicBlendTakesItsCubeAsTheStepTimesItsSquare)
{
    Scene scene("World_Test");
    scene.Add("actor").Var("f", 0.0f);
    scene.Sequence("curve", {Track(My("f"), {{0, 1.0f}, {10, 2.0f}, {20, 7.0f}, {30, 3.0f}}).Cubic()});
    ProbedScene game(scene);

    // -3 t^3 + 2 t^2 + 6 t + 2 at t = 0.255, worked in single precision as ((-3 t) (t t)). Taken as -3 (t t t) it would
    // end one bit higher.
    g_pWorldRoot->GetSequence("curve")->Apply(12.55f, &game.Obj("actor"));
    // The results differ in the last bit alone, which a comparison with a tolerance would let
    // pass.
    EXPECT_EQ(std::bit_cast<uint32_t>(game.Float("actor", "f")), 0x40670f41u);
}

TEST(Sequences, ABlendAlwaysCountsAsAChangeButWritesOnlyNumbers)
{
    const std::vector<Keyframe> level = {{0, 5}, {10, 5}};
    Scene scene("World_Test");
    scene.Add("actor").At(0, 0, 0).Set("subObj", "text").Set("objID", 5);
    scene.Sequence("level", {Track(My("objID"), level), Track(My("subObj"), level), Track(My("objPrnt"), level)});
    ProbedScene game(scene);
    GObject& actor = game.Obj("actor");
    // Takes away the mark from loading, so that the first pass finds only what Apply did.
    actor.GetAttribute("objID")->TakeChanged();

    for (const float frame : {0.0f, 5.0f}) {
        g_pWorldRoot->GetSequence("level")->Apply(frame, &actor);
        // On the key the value 5 is set over an equal 5 and is no change. Between the keys the
        // blend also gives 5 but counts as one.
        EXPECT_EQ(actor.GetAttribute("objID")->TakeChanged(), frame == 5.0f);
        EXPECT_STREQ(actor.GetAttributeVal_String("subObj"), "text");
        EXPECT_EQ(actor.GetAttribute("objPrnt")->value.GetObject(), nullptr);
    }
}

TEST(Sequences, EachModeOfPlaybackTurnsOrEndsPastTheEnd)
{
    const Value clock = SequenceNamed("clock");
    const struct {
        const char* name;
        Statement start;
        std::vector<float> frames;
        bool goesOn;
    } cases[] = {
        {"once", Do("RUN_SEQ", clock, 3.0f, false), {4, 7, 10, 10}, false},
        {"loop", Do("RUN_SEQ", clock, 3.0f, true, true), {4, 7, 10, 4, 7, 10}, true},
        {"pingPong", Do("RUN_SEQ", clock, 3.0f, false, true), {4, 7, 10, 7, 4, 1, -2, 1}, true},
        {"reverse", Do("RUN_SEQ", clock, 3.0f, false, false, true), {6, 3, 0, -3, -3}, false},
        {"reverseLoop", Do("RUN_SEQ", clock, 3.0f, true, false, true), {6, 3, 0, -3, 3}, true},
        {"exactEnd", Do("RUN_SEQ", clock, 4.0f, false), {5, 9, 13, 13}, false},
    };
    Scene scene("World_Test");
    scene.Add("actor").Var("frame", 0.0f).Sequence("clock", {Clock(My("frame"))}, 9);
    for (const auto& c : cases)
        scene.Script(c.name, {c.start});
    ProbedScene game(scene);

    for (const auto& c : cases) {
        game.Execute(c.name, &game.Obj("actor"));
        for (const float frame : c.frames) {
            game.Step(1.0f);
            EXPECT_EQ(game.Float("actor", "frame"), frame) << c.name;
        }
        EXPECT_EQ(g_sequencePlayer.GetCount() > 0, c.goesOn) << c.name;
        // Those that go on would otherwise still write to the same attribute in the next case.
        g_sequencePlayer.Reset();
    }
}

TEST(Sequences, AreStoppedOneByOneByObjectOrUnlessTheyLoop)
{
    Scene scene("World_Test");
    scene.Add("actor").Var("f", 0.0f);
    scene.Add("prop").Var("f", 0.0f);
    scene.Sequence("mine", {Clock(My("f"))}).Sequence("props", {Clock(Of("prop", "f"))});
    scene.Script("start", {Play("mine"), Play("mine"), Play("props", Playback::Loop), Play("")});
    scene.Script("stop", {Do("STOP_SEQ", SequenceNamed("mine"))});
    scene.Script("stopObject", {Do("STOP_SEQ_OBJ", kOther)});
    ProbedScene game(scene);
    GObject* actor = &game.Obj("actor");
    const auto playingAfter = [&](const char* script, GObject* other = nullptr) {
        game.Execute(script, actor, other);
        return g_sequencePlayer.GetCount();
    };

    EXPECT_EQ(playingAfter("start"), 3);
    // Two of "mine" are playing, and the script stops only one of them.
    EXPECT_EQ(playingAfter("stop"), 2);
    EXPECT_EQ(playingAfter("start"), 5);
    EXPECT_EQ(playingAfter("stopObject"), 5);
    // The three of "mine" go. The two of "props" were also started on the actor but stay, because
    // what counts is the object they animate.
    EXPECT_EQ(playingAfter("stopObject", actor), 2);
    EXPECT_EQ(playingAfter("start"), 5);
    g_sequencePlayer.ResetNonLooping();
    EXPECT_EQ(g_sequencePlayer.GetCount(), 3);
    EXPECT_EQ(playingAfter("stopObject", &game.Obj("prop")), 0);

    // 21 starts of three make 63. The next finds room for just one, as 64 is the most that can
    // play.
    for (int start = 0; start < 21; ++start)
        playingAfter("start");
    EXPECT_EQ(playingAfter("start"), 64);
}

TEST(Sequences, APauseLetsThoseOfItsObjectsAssetZoneAdvance)
{
    Scene scene("World_Test");
    // Both sequences animate the stage, so it is the object that has the sequence, and not the one
    // it moves, that decides what a pause holds back.
    scene.Add("menu").With("AssetZone").Sequence("blink", {Clock(Of("stage", "a"))});
    scene.Add("stage").Var("a", 0.0f).Var("b", 0.0f).Sequence("dance", {Clock(Of("stage", "b"))});
    scene.On("onLoad", {Play("blink", Playback::Once, 1), Play("dance", Playback::Once, 1)});
    ProbedScene game(scene);

    // Calls the player directly, because the pausing object has to be passed along. One second at
    // one frame a second leads from frame 1 to 2.
    g_sequencePlayer.Update(1.0f, &game.Obj("menu"));
    EXPECT_EQ(game.Float("stage", "a"), 2.0f);
    EXPECT_EQ(game.Float("stage", "b"), 0.0f);

    g_sequencePlayer.Update(1.0f, &game.Obj("stage"));
    EXPECT_EQ(game.Float("stage", "b"), 2.0f) << "an object without a zone holds nothing back";
}

TEST(Sequences, ChannelsFollowMovedAttributesAndLetGoOfRemovedObjects)
{
    Scene scene("World_Test");
    scene.Add("prop").Var("f", 0.0f);
    scene.Add("actor").Var("f", 0.0f).On("onLoad", {Play("props", Playback::Loop, 1)});
    scene.Sequence("props", {Clock(Of("prop", "f"))});
    ProbedScene game(scene);
    const auto remove = [&](const char* name) {
        g_pWorldRoot->RemoveObject(&game.Obj(name), GOrphans::Remove, GSlotLists::Release);
    };

    // Adding a data set shifts the prop's attributes, and the channel must still find "f".
    game.Obj("prop").AddDataSet(GSetType::Transform);
    game.Step(1.0f);
    EXPECT_EQ(game.Float("prop", "f"), 2.0f);

    remove("prop");
    // The newcomer has an attribute of the same name and may get the freed place, but neither it
    // nor the actor that started the sequence may be written to.
    game.Add("heir").RegisterAttribute("f", nullptr, GVariant::Float(0.0f));
    game.Step(1.0f);
    EXPECT_EQ(game.Float("heir", "f"), 0.0f);
    EXPECT_EQ(game.Float("actor", "f"), 0.0f);

    remove("actor");
    game.Step(1.0f);
    EXPECT_EQ(g_sequencePlayer.GetCount(), 0) << "a loop with nothing left to animate";
}

TEST(Sequences, OnePlayedOnNoObjectPlaysOnAndIsTheFirstToStop)
{
    Scene scene("World_Test");
    scene.Add("actor").Var("f", 0.0f);
    scene.Sequence("mine", {Clock(My("f"))});
    scene.Script("start", {Play("mine", Playback::Loop)});
    scene.Script("stop", {Do("STOP_SEQ", SequenceNamed("mine"))});
    ProbedScene game(scene);

    // Without an object the track has nothing to write to, yet the loop keeps its place in the
    // player.
    game.Execute("start");
    game.Step(1.0f);
    EXPECT_EQ(g_sequencePlayer.GetCount(), 1);

    game.Execute("start", &game.Obj("actor"));
    // The older one, without an object, is stopped. The actor's goes on from frame 1 by 30 frames
    // in the second, to 31; had it been the one stopped, "f" would still be 0.
    game.Execute("stop");
    game.Step(1.0f);
    EXPECT_EQ(game.Float("actor", "f"), 31.0f);
}

}  // namespace
