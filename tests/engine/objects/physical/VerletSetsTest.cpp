/*
 * Steps small scenes through the engine and compares where simulated bodies end up with places and
 * stick lengths worked out by hand. CrateAt and Pendant describe the scenes, a TestScene loads and
 * steps them, and PoseOf and StickLengths read the outcome back, one from an object's transform,
 * the other from the constraints of its body. The body and spring tests write attributes, step,
 * and then look, because a rig is rebuilt during a step. Where drawing matters a CardStage holds
 * the scene, and a rendering list has to be started, filled and ended before the picture is shot.
 */
#include "engine/core/transform/GTransform.h"
#include "engine/objects/physical/GRagDoll.h"
#include "engine/objects/physical/GVPhysSpring.h"
#include "engine/objects/physical/GVPhysics.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/objects/view/GCamera.h"
#include "engine/services/physics/IVPhysMan.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/CardStage.h"
#include "tests/support/engine/TestFigure.h"
#include "tests/support/engine/TestRooms.h"

#include <cmath>
#include <initializer_list>
#include <map>

namespace {

using disc::scene::Properties;
using disc::scene::Scene;
using testing::ElementsAre;
using testing::Pair;

constexpr float kFrame = TestEngine::kFrame;

Matrix4 PoseOf(const char* object)
{
    return GFn_Transform(TestScene::Obj(object)).GetOrientation(GSpace::World);
}

/// How many sticks there are of each length, in hundredths.
std::map<long, int> StickLengths(IVPhysObject& body)
{
    // The map is sorted by key, so the ElementsAre lists in the tests have to name the lengths
    // from short to long. Rounding to whole hundredths lets sticks that differ only by float noise
    // share a key: 7.0711 counts under 707.
    std::map<long, int> counts;
    body.ForEachConstraint([&](const SVPhysConstraint& constraint, int32_t) {
        if (constraint.kind == SVPhysConstraint::Kind::Stick)
            ++counts[std::lround(100 * constraint.restLength)];
    });
    return counts;
}

/// Shows an object of one of these types and calls its type's Render for each pass: it says that it drew, and the
/// picture stays empty.
template <typename View>
void ExpectItsRenderDrawsNothing(const char* type, const GDataSetCallbacks& callbacks,
                                 std::initializer_list<bool> roomPasses)
{
    CardStage stage;
    stage.scene.Add("it").At(0, 0, 0).With(type);
    stage.Show();
    ASSERT_TRUE(callbacks.Render) << type;
    IRenderingList& list = stage.StartList();
    // The view supplies the data set that the callback takes beside the object; calling the
    // callback directly tests its return value, which the picture alone could not show.
    const View view(stage.Obj("it"));
    for (const bool roomPass : roomPasses)
        EXPECT_TRUE(callbacks.Render(stage.Obj("it"), view.DataSet(), list,
                                     GFn_Camera(stage.Obj("camera")).Data().frustum, 0, roomPass))
            << type;
    list.EndList();
    EXPECT_TRUE(IsNearRgb(CardStage::At(stage.ShootLists(), 0, 0), {0, 0, 0, 0})) << type;
}

// A box of 4 x 2 x 6 above a flat floor. Its size comes from the child "shape", so the crate
// itself has no extent without that child, and the tests that resize or remove the shape depend on
// the name.
Scene CrateAt(float height, const Properties& pose = {})
{
    Scene scene("World_Test");
    AddCollisionMesh(scene, FlatFloor());
    auto& crate = scene.Add("crate").At(30, height, -20).Set(pose).With("VPhysics", {{"phgmbl", false}});
    crate.Add("shape")
        .With("Transform", {{"sx", 4.0f}, {"sy", 2.0f}, {"sz", 6.0f}})
        .With("Volume", {{"vType", GVolumeShape::Box}});
    return scene;
}

// The lamp starts 15 to the side and 25 below the hook, away from where the spring would hold it,
// so a test that finds it straight below knows that the spring has moved it.
Scene Pendant(const Properties& spring)
{
    Scene scene("World_Test");
    scene.Add("hook").At(0, 0, 0).With("VPhysSpring", spring).Add("lamp").At(15, -25, 0);
    return scene;
}

TEST(PhysicsBody, AGimbalFallsAsOnePointAndKeepsItsShape)
{
    // With phxpos 25 a step of 0.1 adds 25 x 0.01 = 0.25 in x, and gravity takes 0.5 in y. Each
    // step also keeps 0.99 of the one before: 0.99 x 1 + 1 = 1.99, then 0.99 x 1.99 + 1 = 2.9701,
    // together 5.9601.
    Scene scene("World_Test");
    scene.Add("ball").At(1, 2, 3).With("VPhysics", {{"phxpos", 25.0f}});
    TestScene game(scene);

    // The steps are a t^2 times 1, 1.99 and 2.9701.
    game.Step(0.1f, 3);
    EXPECT_THAT(PoseOf("ball").Position(), IsAt(1 + 0.25f * 5.9601f, 2 - 0.5f * 5.9601f, 3));
    EXPECT_THAT(PoseOf("ball").Axis(0), IsAt(1, 0, 0));
    EXPECT_THAT(PoseOf("ball").Axis(2), IsAt(0, 0, 1));

    IVPhysObject& body = GFn_VPhysics(game.Obj("ball")).Data().body;
    // Six tips stand 5 from the centre: 6 sticks to the centre, 12 between neighbouring tips at 5
    // x 1.414 = 7.07, and 3 between opposite tips at 10. A phscal of 2 makes these 2, 2.83 and 4,
    // and 6 + 12 + 3 are the 21 constraints left at the end.
    EXPECT_THAT(StickLengths(body), ElementsAre(Pair(500, 6), Pair(707, 12), Pair(1000, 3)));
    game.Obj("ball").SetAttrib("phscal", 2.0f);
    game.Obj("ball").SetAttrib("tx", 9.0f);
    game.Step();
    EXPECT_THAT(StickLengths(body), ElementsAre(Pair(200, 6), Pair(283, 12), Pair(400, 3)));
    EXPECT_EQ(body.GetConstraintCount(), 21) << "the pin that followed the move is gone again";
}

TEST(PhysicsBody, ABodyThatKeepsStillSleepsUntilItIsMoved)
{
    Scene scene("World_Test");
    // An upward 50 cancels gravity, which is 0.5 per step of 0.1, or 50 per second squared. The
    // ball hangs still without a floor, so the count towards sleep starts at once.
    scene.Add("ball").At(0, 0, 0).With("VPhysics", {{"phypos", 50.0f}});
    TestScene game(scene);
    game.Step(kFrame, 69);  // Loading has updated it once.
    EXPECT_TRUE(game.Int("ball", "phactv"));
    game.Step();
    EXPECT_FALSE(game.Int("ball", "phactv"));

    // The values are positions, not moves: the second write puts the ball 0.08 beyond the first
    // and 0.14 from where it fell asleep. The order matters, since the small move has to find the
    // body still asleep.
    for (const auto& [x, wakes] : {std::pair{0.06f, 0}, {0.14f, 1}}) {
        game.Obj("ball").SetAttrib("tx", x);
        game.Step();
        EXPECT_EQ(game.Int("ball", "phactv"), wakes);
    }
}

TEST(PhysicsBody, ABoxFallsFromWhereItStandsAndComesToRestOnTheFloor)
{
    TestScene game(CrateAt(20));
    game.Step(0.1f);
    EXPECT_THAT(PoseOf("crate").Position(), IsAt(30, 19.5f, -20));
    EXPECT_THAT(PoseOf("crate").Axis(1), IsAt(0, 1, 0));

    for (const float tilt : {0.0f, 25.0f}) {
        game.Load(CrateAt(20, {{"rz", tilt}}));
        game.Step(kFrame, 400);
        EXPECT_FALSE(game.Int("crate", "phactv")) << tilt;

        // It may tumble when it lands, but it ends up flat on one of its faces.
        const Matrix4 pose = PoseOf("crate");
        // Each component says how nearly one axis of the box is vertical, up or down alike. Lying
        // flat, one is 1 and the others 0, so the dot product with the half sizes gives the height
        // of the centre: 1 when the y axis is upright, 2 for x and 3 for z.
        const Vector3 upright{std::abs(pose[0].y), std::abs(pose[1].y), std::abs(pose[2].y)};
        EXPECT_GT(std::max({upright.x, upright.y, upright.z}), 0.999f) << tilt;
        EXPECT_NEAR(pose.Position().y, Dot(upright, {2, 1, 3}), 0.05f) << tilt;
    }
}

TEST(PhysicsBody, ABoxTakesItsUpAndForwardFromItsCorners)
{
    TestScene game(CrateAt(20, {{"rx", 17.0f}, {"ry", 31.0f}, {"rz", 25.0f}}));
    const GFn_VPhysics physics(game.Obj("crate"));
    // Particle 0 is the centre, so the corners have the indices 1 to 8 in the order listed below.
    const auto corner = [&](int32_t particle) { return *physics.Data().body.GetParticlePosition(particle); };
    for (int frame = 0; frame < 3; ++frame) {
        game.Step(0.1f);
        // The corners are made (+,+,+), (+,+,-), (-,+,+), (-,+,-), (+,-,+), (+,-,-), (-,-,+), (-,-,-), after the
        // centre.
        const Vector3 up = (corner(4) - corner(8)).Normalized();
        // Corners 4 and 8 differ only in y, and 5 and 7 only in x. The cross products then make
        // the axes square to each other even while the sticks are strained. The comparisons below
        // are exact, so another edge or another order of the operations could fail by a rounding.
        const Vector3 alongX = (corner(5) - corner(7)).Normalized();
        const Vector3 forward = Cross(alongX, up).Normalized();
        const Vector3 side = Cross(up, forward).Normalized();
        const Matrix4& local = GFn_Transform(game.Obj("crate")).GetOrientation(GSpace::Local);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(local.Axis(0)[axis], side[axis]) << frame;
            EXPECT_EQ(local.Axis(1)[axis], up[axis]) << frame;
            EXPECT_EQ(local.Axis(2)[axis], forward[axis]) << frame;
        }
    }
}

TEST(PhysicsBody, DrawsNothingOfItsOwn)
{
    ExpectItsRenderDrawsNothing<GFn_VPhysics>("VPhysics", GVPhysics::m_callbacks, {false});
}

TEST(PhysicsBody, EachSwitchOfItsKindBuildsTheRigOfTheNewKind)
{
    TestScene game(CrateAt(20));
    // The reference is taken once and used after each switch, so a rebuild has to refill the body
    // inside the same record.
    IVPhysObject& body = GFn_VPhysics(game.Obj("crate")).Data().body;
    // The box is 4 x 2 x 6: edges, face diagonals and half the space diagonal, in hundredths.
    const auto box =
        ElementsAre(Pair(200, 4), Pair(374, 8), Pair(400, 4), Pair(447, 2), Pair(600, 4), Pair(632, 2), Pair(721, 2));
    const auto gimbal = ElementsAre(Pair(500, 6), Pair(707, 12), Pair(1000, 3));
    game.Step();
    EXPECT_THAT(StickLengths(body), box);
    for (const bool isGimbal : {true, false, true}) {
        game.Obj("crate").SetAttrib("phgmbl", isGimbal);
        game.Step();
        if (isGimbal)
            EXPECT_THAT(StickLengths(body), gimbal);
        else
            EXPECT_THAT(StickLengths(body), box);
    }
}

TEST(PhysicsBody, ABoxThatLosesItsShapeStaysWhereItIs)
{
    TestScene game(CrateAt(20));
    game.Step(0.1f);
    // One step of 0.1 has taken the crate down by 0.5 and left it with speed. Without the shape
    // there is no box to simulate, so neither that speed nor gravity may carry it below 19.5 in
    // the next five steps.
    g_pWorldRoot->RemoveObject(&game.Obj("shape"), GOrphans::Remove, GSlotLists::Release);
    game.Step(0.1f, 5);
    EXPECT_THAT(PoseOf("crate").Position(), IsAt(30, 19.5f, -20));
}

TEST(SpringChain, DanglesBelowItsObjectAndFollowsIt)
{
    TestScene game(Pendant({{"vsdngn", 3}, {"vsdngl", 4.0f}, {"vsplng", 6.5f}, {"vspitr", 40}}));

    // Sticks of 13 from a base of radius 5 hold the apex 12 below it.
    game.Step(kFrame, 1500);
    EXPECT_LT((PoseOf("lamp").Position() - Vector3(0, -24, 0)).Length(), 0.1f);
    EXPECT_GT(PoseOf("lamp").Axis(1).y, 0.999f);

    // The hook moves 0.2 a frame up to x = 6. The lamp has to be behind it right after the move
    // and below it again once the swing has died down.
    for (int frame = 1; frame <= 30; ++frame) {
        game.Obj("hook").SetAttrib("tx", 0.2f * frame);
        game.Step();
    }
    EXPECT_LT(PoseOf("lamp").Position().x, 5) << "it trails";
    game.Step(kFrame, 1500);
    EXPECT_LT((PoseOf("lamp").Position() - Vector3(6, -24, 0)).Length(), 0.1f);
}

TEST(SpringChain, DrawsNothingOfItsOwnAndCountsAsDrawn)
{
    ExpectItsRenderDrawsNothing<GFn_VPhysSpring>("VPhysSpring", GVPhysSpring::m_callbacks, {false, true});
}

TEST(SpringChain, IsRebuiltWithAsManyDanglesAsThereIsRoomFor)
{
    Scene scene("World_Test");
    scene.Add("hook").At(0, 0, 0).With("VPhysSpring", {{"vspact", false}, {"vsdngl", 3.0f}});
    TestScene game(scene);
    GVPhysSpring& spring = GFn_VPhysSpring(game.Obj("hook")).Data();

    // Numbers outside 0 to 10 are clamped, so -7 gives none and 99 gives ten. The 5 fixed
    // particles are four of the base and the apex.
    for (const auto& [wanted, dangles] : {std::pair{-7, 0}, {99, 10}, {0, 0}, {4, 4}}) {
        game.Obj("hook").SetAttrib("vsdngn", wanted);
        game.Step();
        EXPECT_EQ(spring.body.GetParticleCount(), 5 + dangles);
        // chain[0] is the apex, 20 below the hook. A fresh chain is laid upwards from it, so with
        // four dangles of 3 the end is at 12 - 20 = -8; it would only drop if the spring were
        // active.
        EXPECT_THAT(*spring.body.GetParticlePosition(spring.chain[dangles]), IsAt(0, 3 * dangles - 20, 0));
    }
    // Four links of 3, four sides of the base at 5 x 1.414, its two diagonals of 10, and four
    // sticks of 20 from the base to the apex.
    EXPECT_THAT(StickLengths(spring.body), ElementsAre(Pair(300, 4), Pair(707, 4), Pair(1000, 2), Pair(2000, 4)));
}

TEST(SpringChain, ItsWeightIsAtTheEndAndItsSoftnessAtTheApex)
{
    // A weight of 3 is a mass of 3, so the end makes a quarter of the correction of a link that is 4 too long.
    TestScene game(Pendant({{"vspact", false}, {"vsdngn", 2}, {"vsdngw", 3.0f}, {"vspsft", 0.25f}}));
    GVPhysSpring& spring = GFn_VPhysSpring(game.Obj("hook")).Data();
    int softSticks = 0;
    // The soft sticks are counted before the removal, in the same pass. Afterwards only the link
    // that ends at chain[2] is left, so nothing else pulls on the two particles placed below.
    spring.body.ForEachConstraint([&](const SVPhysConstraint& constraint, int32_t index) {
        softSticks += constraint.stiffness == 0.25f;
        if (!constraint.Touches(spring.chain[2]))
            spring.body.RemoveConstraint(index);
    });
    EXPECT_EQ(softSticks, 4);

    spring.body.SetParticlePosition(spring.chain[1], {0, 0, 0});
    spring.body.SetParticlePosition(spring.chain[2], {14, 0, 0});
    // The link should be 10 and is 14. The shares go by inverse mass: (1/3) / (1 + 1/3) is a
    // quarter, so the end moves 1 back, from 14 to 13, and the lighter particle takes the other 3.
    IVPhysMan().ApplyConstraints(spring.body);
    EXPECT_THAT(*spring.body.GetParticleNextPosition(spring.chain[2]), IsAt(13, 0, 0));
}

TEST(SpringChain, WhileFrozenItsEndStillFollowsTheChild)
{
    TestScene game(Pendant({{"vspact", false}, {"vsdngn", 1}}));
    game.Step(kFrame, 2);
    GFn_Transform(game.Obj("lamp")).SetPos({3, -24, 0});
    game.Step();
    EXPECT_THAT(PoseOf("lamp").Position(), IsAt(3, -24, 0));
    // The axis points from the child back to the apex at (0, -20, 0): (-3, 4, 0) / 5 is (-0.6,
    // 0.8, 0).
    EXPECT_THAT(PoseOf("lamp").Axis(1), IsAt(-0.6f, 0.8f, 0));
    EXPECT_THAT(PoseOf("lamp").Axis(0), IsAt(0.8f, 0.6f, 0));
}

TEST(VerletSets, SurviveDegenerateValues)
{
    TestScene game;
    // Nothing is compared in this test: it holds if the steps return without a crash or a hang.
    // The scene is loaded anew for each value, so that what one value left behind doesn't hide the
    // effect of the next.
    for (const float odd : {0.0f, -1.0f, NAN, INFINITY}) {
        Scene scene = CrateAt(1);
        scene.Add("hook").At(0, 0, 0).With("VPhysSpring").Add("lamp").At(0, 0, 0);
        scene.Add("ball").At(0, 0, 0).With("VPhysics");
        // This object gets neither a place nor a Transform, so three kinds of body have to manage
        // without one.
        scene.Add("nowhere").With("VPhysics").With("VPhysSpring").With("RagDoll", {{"test123", true}});
        game.Load(scene);
        for (const char* size : {"vspsft", "vspbse", "vsplng", "vsdngl", "vsdngw", "phscal", "sx", "sy", "sz"}) {
            for (const char* object : {"shape", "hook", "ball"})
                game.Obj(object).SetAttrib(size, odd);
        }
        game.Step(kFrame, 5);
        game.Step(0, 2);
    }

    // Taken literally, that many iterations in one frame would keep the step from returning, so
    // the count needs a limit.
    game.Obj("ball").SetAttrib("phsitr", INT32_MAX);
    game.Obj("hook").SetAttrib("vspitr", INT32_MAX);
    game.Step();
}

TEST(VerletSets, GiveTheirParticlesBackWhenTheyGo)
{
    const Scene empty("World_Test");
    Scene bodies = CrateAt(1);
    bodies.Add("ball").At(0, 0, 0).With("VPhysics");
    bodies.Add("hook").At(0, 0, 0).With("VPhysSpring").Add("lamp").At(0, 0, 0);

    TestScene game(empty);
    // The empty scene is stepped before the first reading, just as it is before the later ones, so
    // both are taken in the same state and can be compared exactly. Three rounds also show a loss
    // that only starts with the second load.
    game.Step();
    const size_t before = g_App->mainHeap->TotalMemoryFree();
    for (int round = 0; round < 3; ++round) {
        game.Load(bodies);
        game.Step(kFrame, 3);
        EXPECT_LT(g_App->mainHeap->TotalMemoryFree(), before) << "the bodies take from the main heap";
        game.Load(empty);
        game.Step();
        EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), before) << round;
    }
}

TEST(RagDoll, HasAParticleForEachBoneOfASkeletonThatIsBoundAlready)
{
    CardStage stage;
    figure::WriteLibrary(stage);
    figure::Add(stage.scene, "early").With("RagDoll");
    figure::Add(stage.scene).Set("tx", -5.0f);
    stage.Show();
    // This set was loaded with the scene, when its figure had no bound skeleton yet, and so it
    // found no bones. The one added after Show finds three, joined by two sticks of 10.
    EXPECT_EQ(stage.Int("early", "blah"), 0);

    GObject& doll = stage.Obj("figure");
    doll.AddDataSet(GSetType::RagDoll);
    doll.SetAttrib("test123", 1);
    g_pWorldRoot->RemoveObject(&stage.Obj("early"), GOrphans::Remove, GSlotLists::Release);
    EXPECT_EQ(stage.Int("figure", "blah"), 3);
    EXPECT_THAT(StickLengths(GFn_RagDoll(doll).Data().body), ElementsAre(Pair(1000, 2)));

    for (const int32_t pass : {0, 1}) {
        IRenderingList& list = stage.StartList();
        doll.Render(list, GFn_Camera(stage.Obj("camera")).Data().frustum, pass, false);
        list.EndList();
        const host::Picture picture = stage.ShootLists();
        // The bones lie at three corners of a square of 10, and each has to leave a mark in pass 1
        // and none in pass 0.
        for (const Vector2 bone : {Vector2(-5, 0), {-5, 10}, {5, 10}})
            EXPECT_EQ(!IsNearRgb(CardStage::At(picture, bone.x, bone.y), {0, 0, 0, 0}), pass == 1);
    }
}

// The volume and the path group take no debug cube, so their going must not count the rag doll's down.
TEST(RagDoll, KeepsItsCubeWhenAVolumeAndAPathGroupGo)
{
    CardStage stage;
    figure::WriteLibrary(stage);
    figure::Add(stage.scene).Set("tx", -5.0f);
    stage.scene.Add("box").At(0, 0, -50).With("Volume");
    stage.scene.Add("route").With("PathGroup");
    stage.Show();
    // The set is added while the box and the route are still there, so that both go after it has
    // taken its cube.
    stage.Obj("figure").AddDataSet(GSetType::RagDoll);
    for (const char* name : {"box", "route"})
        g_pWorldRoot->RemoveObject(&stage.Obj(name), GOrphans::Remove, GSlotLists::Release);

    IRenderingList& list = stage.StartList();
    stage.Obj("figure").Render(list, GFn_Camera(stage.Obj("camera")).Data().frustum, 1, false);
    list.EndList();
    EXPECT_FALSE(IsNearRgb(CardStage::At(stage.ShootLists(), -5, 0), {0, 0, 0, 0}));
}

}  // namespace
