/*
 * Checks the skeletal animation of a figure with a root, an arm and a hand: playing, looping,
 * crossfading, layers, speed, root motion and bound objects, then changes of library and at last
 * the drawn picture. A test loads the scene, starts animations with ChangeAnim or a script, steps
 * the game and compares where a bone ends up. A step is 0.1 seconds or 3 frames, and most expected
 * positions follow from that. In the rest pose the hand is at 10, 10, 0 and the arm turns about 0,
 * 10, 0.
 */
#include "engine/core/loading/GLoadScene.h"
#include "engine/core/transform/GTransform.h"
#include "engine/script/Spawning.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/animation/IAnimationMan.h"
#include "engine/services/render/SDrawStyle.h"
#include "graphics/geometry/ZRAnimationMgr.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestFigure.h"
#include "tests/support/engine/TestStage.h"

#include <cmath>

namespace {

using namespace disc::scene;
using namespace figure;
using disc::Mesh;

// The library is written before the test body runs, and a test may go on adding to hero until it
// calls Load. hero refers into scene, so scene has to be declared before it.
struct SkeletalTest : testing::Test {
    SkeletalTest() { WriteLibrary(game); }

    void Load() { game.Load(scene); }
    void Step(int steps = 1) { game.Step(kStep, steps); }
    static int32_t Links(int32_t layer = 0) { return Skeletal().Data().layers[layer].GetCount(); }

    TestScene game;
    Scene scene{"World_Test"};
    Object& hero = figure::Add(scene);
};

TEST_F(SkeletalTest, PlaysLoopsAndHolds)
{
    hero.Script("loop", {Do("CHANGE_OBJ_ANIM", hero, "raise", 0.0f, 0, 1)});
    hero.Script("once", {Do("CHANGE_OBJ_ANIM", hero, "reach", 0.0f, 0, 2)});
    Load();
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 10, 0));
    EXPECT_EQ(Links(), 1);

    game.Execute("loop");
    Step(3);
    game.Execute("loop");  // does not restart it
    Step(2);
    // Five steps make 15 of the 30 frames, so the arm has turned by 45 degrees: the hand is at 10
    // cos 45 = 7.07 along X and 10 + 7.07 along Y.
    EXPECT_THAT(PositionOf(kHand), IsAt(7.0711f, 17.0711f, 0));
    EXPECT_THAT(Skeletal().Data().bounds.GetMin(), IsAt(0, 0, 0));
    EXPECT_THAT(Skeletal().Data().bounds.GetMax(), IsAt(7.0711f, 17.9246f, 0));
    game.Step(0.7f);  // six frames past the end
    // Playing forward past the end starts again at frame 0 and drops the surplus. At frame 6 the
    // arm would be turned by 18 degrees.
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 10, 0));

    game.Execute("once");
    Step(25);
    EXPECT_THAT(PositionOf(kHand), IsAt(40, 10, 0));

    // rest comes in between so that reach is a new start and not a request for what already plays.
    Skeletal().ChangeAnim("rest", {});
    Skeletal().ChangeAnim("reach", {.flags = kAnimLoop | kAnimReverse, .startFrame = 4});
    Step(2);
    // Backwards the surplus is kept: 4 goes to 1 and then to -2, which wraps to 28. reach moves
    // the hand by 1 a frame, from 10 to 38.
    EXPECT_THAT(PositionOf(kHand), IsAt(38, 10, 0));
}

TEST_F(SkeletalTest, ATimeThatIsNotANumberNeitherEndsNorWrapsItsLink)
{
    Load();
    GObject& figure = game.Obj("figure");
    for (const uint32_t flags : {0u, kAnimLoop, kAnimReverse, kAnimLoop | kAnimReverse}) {
        Skeletal().ChangeAnim("rest", {});
        Skeletal().ChangeAnim("reach", {.flags = flags, .frameRate = NAN});
        const IAnimLinkRef reach{.owner = &figure, .layer = 0, .index = 0};
        // Comparisons with NaN are false, so neither the end nor the wrap may take hold. The
        // result true means that the link goes on.
        EXPECT_TRUE(IMidLayer::connectToAnimMan().UpdateAnimLink(reach, Skeletal().Data().libraries, kStep, figure))
            << flags;
        EXPECT_TRUE(std::isnan(reach.Get()->time)) << flags;
    }
}

TEST_F(SkeletalTest, CrossfadesWhileSpawningMovesThePool)
{
    Load();
    SpawnObject_ForAction(GetSpawnsObject(), game.Obj("figure"), {});
    Step();
    GObject& copy = **GetSpawnsObject()->GetChildren().begin();
    GFn_Skeletal skeletal(copy);
    const auto hand = [&] {
        Matrix4 matrix;
        skeletal.GetSkeleton().GetBoneRest_M16(kHand, matrix);
        return matrix.Position();
    };

    skeletal.ChangeAnim("lift", {.blendTime = 0.5f, .flags = kAnimLoop});
    game.Step(0.125f);
    // After 0.125 of 0.5 seconds lift has a weight of 0.25, which raises the hand by a quarter of
    // 10.
    EXPECT_THAT(hand(), IsAt(10, 12.5f, 0));

    // Kept just to show that the pool has moved. The function set looks its data up again and goes
    // on working.
    const GSkeletal* before = &skeletal.Data();
    for (int i = 0; i < 16; ++i)
        SpawnObject_ForAction(GetSpawnsObject(), game.Obj("figure"), {});
    ASSERT_NE(&skeletal.Data(), before);
    game.Step(0.125f);
    EXPECT_THAT(hand(), IsAt(10, 15, 0));
    // The fading link is multiplied down in each step by what the new one leaves over: 0.75 in the
    // first, 0.5 in the second.
    EXPECT_NEAR(skeletal.Data().layers[0].GetAt(0)->weight, 0.75f * 0.5f, 1e-4f);

    game.Step(0.125f, 2);
    EXPECT_THAT(hand(), IsAt(10, 20, 0));
    EXPECT_EQ(skeletal.Data().layers[0].GetCount(), 1);
}

TEST_F(SkeletalTest, ACutEndsTheCrossfadeBeforeIt)
{
    Load();
    Skeletal().ChangeAnim("raise", {.blendTime = 1.0f, .layer = 1});
    Step();
    // Without a blend time lift takes over at once, and the half-faded raise must not show through
    // or keep its link.
    Skeletal().ChangeAnim("lift", {.layer = 1});
    Step();
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 20, 0));
    EXPECT_EQ(Links(1), 1);
}

TEST_F(SkeletalTest, LayersMaskAndFadeOut)
{
    hero.Script("wave", {Do("CHANGE_OBJ_ANIM", hero, "lift", 0.0f, 2, 0, "hand", 0.4f)});
    Load();
    Skeletal().ChangeAnim("raise", {});
    Step(10);
    game.Execute("wave");
    Step(7);
    // The hand's offset of 10, 10 from the arm is turned by 90 degrees into -10, 10 and added to
    // the arm's 0, 10.
    EXPECT_THAT(PositionOf(kHand), IsAt(-10, 20, 0));  // the arm stays raised

    Step(2);  // The weight follows the time before the step: 24 is halfway from 18 to 30.
    EXPECT_THAT(PositionOf(kHand), IsAt(-5, 20, 0));
    Step(2);
    EXPECT_THAT(PositionOf(kHand), IsAt(0, 20, 0));

    Skeletal().ChangeAnim("lift", {.bone = "hand"});  // Nothing lies under it, so the arm drops.
    Step();
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 20, 0));
}

TEST_F(SkeletalTest, RefusesUnknownNamesAndLayersAndANinthLink)
{
    disc::Rig rig = MakeRig();
    for (const char* name : {"a", "b", "c", "d"})
        rig.animations.push_back({name, 30, {}});
    WriteLibrary(game, "figure", rig);
    Load();

    Skeletal().ChangeAnim("fly", {});
    // The layers are 0 to 2, so these three numbers lie just below, just above and far outside the
    // range.
    for (const int32_t layer : {-1, 3, 1 << 20})
        Skeletal().ChangeAnim("lift", {.layer = layer});
    EXPECT_EQ(Skeletal().Data().layerStates[0].current, (IAnimId{0, 0}));

    // The first animation already plays, and long blends keep the older links alive. Numbers 1 to
    // 7 fill the eight places, and number 8 is refused without changing what counts as current.
    for (int32_t i = 1; i < 9; ++i)
        Skeletal().ChangeAnim(Skeletal().GetAnimName(i), {.blendTime = 1.0f});
    EXPECT_EQ(Links(), 8);
    EXPECT_EQ(Skeletal().Data().layerStates[0].current, (IAnimId{0, 7}));
}

TEST_F(SkeletalTest, ALayerThatPlaysNothingTellsWhetherItNeverHasOrItsStreamStoppedOrItsLinksEnded)
{
    // With -1 in front, the second number tells the cases apart: -99 before the first update, 0
    // right after ClearStreamingAnims, and -1 once an update has found the layer without links.
    // Clearing marks layer 2 too, which had no stream, but not layer 0, which has a link.
    EXPECT_EQ(GSkeletal::LayerState{}.current, (IAnimId{-1, -99}));
    Load();
    const auto current = [](int32_t layer) { return Skeletal().Data().layerStates[layer].current; };
    EXPECT_EQ(current(0), (IAnimId{0, 0}));
    EXPECT_EQ(current(2), (IAnimId{-1, -1})) << "an update has found it empty";

    Skeletal().ChangeAnim_Stream(4, {.layer = 1});
    EXPECT_EQ(current(1), (IAnimId{4, -1}));
    Skeletal().ClearStreamingAnims();
    EXPECT_EQ(Links(1), 0);
    EXPECT_EQ(current(0), (IAnimId{0, 0}));
    EXPECT_EQ(current(1), (IAnimId{-1, 0}));
    EXPECT_EQ(current(2), (IAnimId{-1, 0}));

    Step();
    EXPECT_EQ(current(1), (IAnimId{-1, -1}));
    EXPECT_EQ(current(2), (IAnimId{-1, -1}));
    EXPECT_EQ(current(0), (IAnimId{0, 0}));
}

TEST_F(SkeletalTest, SpeedFactorScalesLinksAndRecoversFromZero)
{
    Load();
    Skeletal().ChangeAnim("reach", {});
    // reach moves 3 a step at factor 1, so x goes from 10 to 16, 19, 19 and 28. From a speed of 0
    // no ratio leads back, yet factor 3 must give 9 frames again.
    for (const auto& [factor, x] : {std::pair{2.0f, 16}, {1.0f, 19}, {0.0f, 19}, {3.0f, 28}}) {
        game.Obj("figure").SetAttrib("spdOvr", factor);
        Step();
        EXPECT_THAT(PositionOf(kHand), IsAt(x, 10, 0)) << factor;
    }
}

TEST_F(SkeletalTest, SpeedFactorRescalesTheSpeedThatTheLinkHas)
{
    Load();
    const IAnimLink& link = *Skeletal().Data().layers[0].GetAt(0);
    // The second speed is one float step below 30. An exact comparison shows that the link's own 9
    // is divided by 0.3, and that the speed is not set afresh to 30.
    for (const auto& [factor, speed] : {std::pair{0.3f, 9.0f}, {1.0f, 0x1.dffffep+4f}}) {
        game.Obj("figure").SetAttrib("spdOvr", factor);
        Step();
        EXPECT_EQ(link.speed, speed) << "30 / 0.3 x 1 in single precision, " << factor;
    }
}

TEST_F(SkeletalTest, ARefusedStartStillDecidesOnRootMotion)
{
    Load();
    GObject& figure = game.Obj("figure");
    // Layer 3 does not exist, so nothing starts, but the flag is set all the same. The refused
    // start on layer -1 then clears it.
    Skeletal().ChangeAnim_Stream(0, {.layer = 3});
    EXPECT_TRUE(figure.HasFlag(GObjectFlag::NoRootMotion));
    Skeletal().ChangeAnim("lift", {.layer = -1});
    EXPECT_FALSE(figure.HasFlag(GObjectFlag::NoRootMotion));
}

TEST_F(SkeletalTest, SpeedFactorCountsOnceForALinkThatStartsAsItChanges)
{
    hero.Set("spdOvr", 2.0f);
    Load();
    const IAnimLink& first = *Skeletal().Data().layers[0].GetAt(0);
    const float before = first.time;
    Step();
    EXPECT_FLOAT_EQ(first.time - before, 6.0f);

    game.Obj("figure").SetAttrib("spdOvr", 3.0f);
    Skeletal().ChangeAnim("reach", {});
    Step();
    // The new link moves 3 x 3 = 9 frames. Rescaling it again for the change from 2 to 3 would
    // make it 13.5.
    EXPECT_THAT(PositionOf(kHand), IsAt(19, 10, 0));
}

TEST_F(SkeletalTest, RootMotionMovesTheObjectAlongItsOwnAxes)
{
    hero.Set({{"ry", 90.0f}, {"sz", 2.0f}});
    figure::Add(scene, "still").Set("skTrans", false);
    Load();
    for (const char* name : {"figure", "still"})
        Skeletal(name).ChangeAnim("walk", {.flags = kAnimLoop});
    const GFn_Transform transform(game.Obj("figure"));

    Step(5);  // Motion is measured from the first pose, at frame 3.
    // From frame 3 to 15 the root moves 12 along Z. The object's sz doubles that, and its turn of
    // 90 about Y points it along X. The height of 1.5 stays in the pose and does not lift the
    // object.
    EXPECT_THAT(transform.GetWorldPos(), IsAt(24, 0, 0));
    EXPECT_THAT(PositionOf(kRoot), IsAt(0, 1.5f, 0));
    EXPECT_THAT(PositionOf(kRoot, "still"), IsAt(0, 1.5f, 15));
    EXPECT_EQ(game.Float("still", "tz"), 0.0f);
    // The first pose puts the root on the ground; only root motion moves it on from there.
    const auto lastRoot = [](const char* name) {
        const IAnimLink& walk = *Skeletal(name).Data().layers[0].begin();
        return walk.lastRootPosition.value();
    };
    EXPECT_THAT(lastRoot("figure"), IsAt(0, 1.5f, 15));
    // Without root motion the stored position stays that of the first pose, at frame 3.
    EXPECT_THAT(lastRoot("still"), IsAt(0, 0, 3));

    Step(6);  // on to frame 27, round to 0 without a step back, and on to 3
    // 12 more up to frame 27, none in the step that wraps, and 3 after it make 15, doubled to 30
    // on top of the 24.
    EXPECT_THAT(transform.GetWorldPos(), IsAt(54, 0, 0));
}

TEST_F(SkeletalTest, ABonesRestAppliesAfterItsFrame)
{
    disc::Rig rig = MakeRig();
    rig.bones[kRoot].rest = disc::Turned(Vector3::YAXIS, 90).ToMatrix() * Matrix4::Translation({0, 5, 0});
    WriteLibrary(game, "figure", rig);
    hero.Set("skTrans", false);
    Load();
    Skeletal().ChangeAnim("walk", {});
    Step(10);
    // The hand's 10, 10, 0 is first moved by the frame's 0, 3, 30 to 10, 13, 30. The rest then
    // turns it about Y to 30, 13, -10 and lifts it by 5.
    EXPECT_THAT(PositionOf(kHand), IsAt(30, 18, -10));

    Matrix4 frame;
    Skeletal().GetSkeleton().GetRootDif_M16(frame);
    EXPECT_THAT(frame.Position(), IsAt(0, 3, 30));
}

TEST_F(SkeletalTest, ThePoseIsAlsoLeftInTheLibrarysSkeleton)
{
    Load();
    Skeletal().ChangeAnim("reach", {});
    Step();
    const SBone& hand = g_App->animationMgr->FindSet("figure")->GetSkeleton()[kHand];
    Matrix4 posed;
    Skeletal().GetSkeleton().GetBoneRest_M16(kHand, posed);
    EXPECT_THAT(posed.Position(), IsAt(13, 10, 0));
    // The bone in the library holds the figure's posed matrix, not its rest, after an update.
    EXPECT_EQ(hand.model, posed);
}

TEST_F(SkeletalTest, FlagsTurnAndPinTheRoot)
{
    // Without flags the hand would be at 10, 13, 30. A half turn acts about the root and leaves
    // the root's own shift alone: with both turns the hand hangs 10 below the root's 3, at -7.
    const struct {
        uint32_t flags;
        Vector3 hand;
    } cases[] = {
        {kAnimNoRootY, {10, 10, 30}},
        {kAnimNoRootZ, {10, 13, 0}},
        {kAnimHalfTurnY, {-10, 13, 30}},
        {kAnimHalfTurnY | kAnimHalfTurnX, {-10, -7, 30}},
    };
    // Keeps the root's movement in the pose, where the flags can be seen, instead of moving the
    // object.
    hero.Set("skTrans", false);
    Load();
    for (const auto& [flags, hand] : cases) {
        Skeletal().ChangeAnim("rest", {});
        Skeletal().ChangeAnim("walk", {.flags = flags, .startFrame = 30});
        Step();
        EXPECT_THAT(PositionOf(kHand), IsAt(hand.x, hand.y, hand.z)) << flags;
    }
}

TEST_F(SkeletalTest, BonesCarryObjects)
{
    hero.At(100, 0, 0);
    hero.Add("stick").At(1, 0, 0).Set("subObj", "Skeletal*hand");
    hero.Add("stray").At(1, 0, 0).Set("subObj", "Skeletal*tail");
    Object& ball = hero.Add("ball").At(5, 10, 0);
    hero.Script("grab", {Do("BIND_SUBOBJ", ball, "Skeletal*arm")});
    Load();
    const auto at = [](const char* name) { return GFn_Transform(TestScene::Obj(name)).GetWorldPos(); };

    game.Execute("grab");
    // Binding by script keeps the ball where it stands. Had its 5, 10, 0 been applied from the
    // arm, it would be at 105, 20, 0.
    EXPECT_THAT(at("ball"), IsAt(105, 10, 0));
    Skeletal().ChangeAnim("raise", {});
    Step(10);
    // The hand is now at 100, 20, and its turn points the stick's 1, 0, 0 upwards.
    EXPECT_THAT(at("stick"), IsAt(100, 21, 0));
    EXPECT_THAT(at("ball"), IsAt(100, 15, 0));
    // No bone is called tail, so this one follows the figure itself.
    EXPECT_THAT(at("stray"), IsAt(101, 0, 0));

    // A library without those bones leaves the bindings harmless.
    disc::Rig stump;
    stump.AddBone("root", -1, {0, 0, 0});
    WriteLibrary(game, "stump", stump);
    game.Obj("figure").SetAttrib("animlib", "stump");
    Step(2);
    EXPECT_THAT(at("stick"), IsAt(101, 0, 0));
}

TEST_F(SkeletalTest, ANewLibraryReplacesTheOldAndStartsItsFirstAnimation)
{
    disc::Rig other = MakeRig();
    // Leaves lift as the sole animation, so a hand at 10, 20 shows that the first one was started.
    other.animations = {other.animations[3]};
    WriteLibrary(game, "other", other);
    game.data.Write("anims/torn.bin", disc::Bytes(20, 1));
    Load();

    game.Obj("figure").SetAttrib("animlib", "other");
    Step();
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 20, 0));
    // The last user has gone over to another library, and the old one is no longer held.
    EXPECT_EQ(g_App->animationMgr->FindSet("figure"), nullptr);

    game.Obj("figure").SetAttrib("animlib", "torn");
    testing::internal::CaptureStderr();
    // Two steps, but the pattern allows one line: the failure is reported once and not in each
    // update.
    Step(2);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::MatchesRegex("[^\n]*torn[^\n]*\n"));
    EXPECT_EQ(Skeletal().GetSkeleton().GetBoneCount(), -1);
    EXPECT_EQ(Links(), 0);
}

TEST_F(SkeletalTest, ANewLibraryStartsNothingWhileAnotherLayerPlays)
{
    disc::Rig extra = MakeRig();
    extra.animations = {{"bow", 30, {{kHand, {.positions = {{0, {0, -4, 0}}}}}}}};
    WriteLibrary(game, "test/extra", extra);
    WriteLibrary(game, "other");
    hero.Set("scnlib", "extra");
    Load();
    // bow comes from the scene's library, which stays when the figure's own is replaced, so layer
    // 1 plays on and keeps the hand at 10 - 4.
    Skeletal().ChangeAnim("bow", {.layer = 1});
    Step();

    game.Obj("figure").SetAttrib("animlib", "other");
    Step();
    EXPECT_EQ(Links(0), 0);
    EXPECT_EQ(Links(1), 1);
    EXPECT_THAT(PositionOf(kHand), IsAt(10, 6, 0));
}

TEST_F(SkeletalTest, GlobalFiguresTakeEachScenesLibrary)
{
    disc::Rig hall = MakeRig();
    hall.animations = {{"bow", 30, {{kHand, {.positions = {{0, {0, -4, 0}}}}}}}};
    disc::Rig yard;  // a smaller skeleton
    yard.AddBone("root", -1, {0, 0, 0});
    yard.animations = {{"hop", 30, {{kRoot, {.positions = {{0, {0, 2, 0}}}}}}}};
    WriteLibrary(game, "hall/local", hall);
    WriteLibrary(game, "yard/local", yard);

    Scene global("G_Start");
    figure::Add(global, "host").Set("scnlib", "local");
    // The guest has no library of its own and takes its skeleton from the scene's.
    global.Add("guest").With("Skeletal", {{"scnlib", "local"}});
    game.Load(global);
    const auto enter = [&](const std::string& name) {
        game.Write(Scene("World_" + name));
        GLoadScene_WaitForUpdate(GScope::World, "World_" + name);
        Step();
    };

    enter("Hall");
    // Five animations of its own come first and the scene's single one follows, at index 5.
    EXPECT_EQ(Skeletal("host").GetTotalAnimCount(), 6);
    EXPECT_STREQ(Skeletal("host").GetAnimName(5), "bow");
    EXPECT_EQ(Skeletal("host").GetAnimName(6), nullptr);
    EXPECT_THAT(PositionOf(kHand, "guest"), IsAt(10, 6, 0));
    // The blend of 5 seconds is still under way when the next scene takes the library of bow away.
    Skeletal("host").ChangeAnim("bow", {.blendTime = 5.0f});

    enter("Yard");
    Skeletal("host").ChangeAnim("hop", {});
    Step();
    // The host keeps its own three bones although the yard's library knows just a root, which hop
    // lifts by 2.
    EXPECT_THAT(PositionOf(kHand, "host"), IsAt(10, 12, 0));
    EXPECT_EQ(Skeletal("guest").GetSkeleton().GetBoneCount(), 1);
    EXPECT_THAT(PositionOf(kRoot, "guest"), IsAt(0, 2, 0));

    game.Obj("host").SetAttrib("animlib", "");
    Step(2);
    EXPECT_EQ(Skeletal("host").GetSkeleton().GetBoneCount(), 1);

    game.Stop();
    // Stopping the game must leave no library loaded.
    EXPECT_EQ(g_App->animationMgr->FindSet(0), nullptr);
}

TEST(SkinnedFigure, IsDrawnInItsPoseAndCulledByItsBones)
{
    TestStage stage;
    WriteLibrary(stage);
    // Each part is bound to one bone and has its own colour, so a pixel tells where that bone was
    // drawn.
    Mesh body = Mesh::Box({3, 10, 1}).Move({0, 5, 0}).Tint(Color::Red).BindTo(kRoot);
    body.Add(Mesh::Box({8, 2, 1}).Move({4, 10, 0}).Tint(Color::Blue).BindTo(kArm));
    body.Add(Mesh::Sphere(2).Move({10, 10, 0}).Tint(Color::White).BindTo(kHand));
    stage.LoadModels({{"body", {{body, "plain"}}}}, {disc::EncodeTexture("plain", disc::Image(8, 8, Color::White))});

    Scene scene("World_Test");
    TestStage::AddCamera(scene);
    const Properties unlit = {{"mesh0", "body"}, {"meshMt", GMaterial::PreLit}};
    figure::Add(scene).With("Mesh", unlit);
    // This figure stands outside the picture in its rest pose and comes into view by its animation
    // alone.
    figure::Add(scene, "offstage").At(-60, -20, 0).With("Mesh", unlit);
    stage.Load(scene);

    constexpr GXColor kBlack{0, 0, 0, 255};
    constexpr GXColor kWhite{255, 255, 255, 255};
    constexpr GXColor kBlue{0, 0, 255, 255};
    host::Picture picture = stage.Shoot();
    // The picture shows 10 pixels a unit with the origin at 320, 264, so the hand at 10, 10 falls
    // on 420, 164.
    EXPECT_TRUE(IsNearRgb(picture.At(420, 164), kWhite));
    EXPECT_TRUE(IsNearRgb(picture.At(370, 164), kBlue));

    Skeletal().ChangeAnim("raise", {.startFrame = 30});
    Skeletal("offstage").ChangeAnim("reach", {.startFrame = 30});
    picture = stage.Shoot();
    EXPECT_TRUE(IsNearRgb(picture.At(420, 164), kBlack));
    // Raised, the hand at 0, 20 falls on 320, 64, with the arm below it.
    EXPECT_TRUE(IsNearRgb(picture.At(320, 64), kWhite));
    EXPECT_TRUE(IsNearRgb(picture.At(320, 114), kBlue));
    // reach puts this hand at -60 + 40, -20 + 10, which is pixel 120, 364. Culling by the rest
    // pose would lose it.
    EXPECT_TRUE(IsNearRgb(picture.At(120, 364), kWhite));  // a hand that reaches in from outside the picture
}

}  // namespace
