/*
 * Exercises volumes in three roles: bodies that push each other apart, detectors that report what
 * enters, stays and leaves, and bodies that sweep against the walls of the world. A test builds a
 * scene, loads it, moves objects step by step, then reads positions, the script trace or the
 * contacts stored in the volume's data. Where possible one test runs over all shapes, since the
 * shapes follow different rules for whom they meet and how far they reach. Positions carry over
 * from step to step, so the order of the moves is part of each test.
 */
#include "engine/objects/physical/GVolume.h"

#include "engine/core/transform/GTransform.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/render/GFrustum.h"
#include "platform/util/math/Ray.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestArena.h"

#include <cmath>
#include <random>

namespace {

using namespace disc::scene;
using enum GVolumeShape;

const auto Trace = TestArena::TraceRoles;
const auto AddVolume = TestArena::AddVolume;
const auto Where = TestArena::Where;

constexpr GVolumeShape kShapes[] = {Sphere, Box, Cylinder};

// Keeps the slot lists on removal, so that a later object can be expected to take over the freed
// slot.
void Remove(std::string_view name)
{
    GObject& object = TestArena::Obj(name);
    object.GetRoot()->RemoveObject(&object, GOrphans::Remove, GSlotLists::Keep);
}

TEST(Volume, EachPairOfShapesIsPushedApartByItsWeights)
{
    // They overlap by 0.5. A sphere weighs 6.282, a box 8, and a cylinder 6.282, or 2 when it runs the test.
    const struct {
        GVolumeShape a, b;
        int collisions;
        float push;
        // A's share is B's weight over the sum, so the heavier one moves less. Sphere on box gives
        // 8 / 14.282 = 0.56015, and cylinder on sphere 6.282 / 8.282 = 0.75851. The push itself is
        // the overlap of 0.5 times 1.001, which leaves a small gap.
        float shareOfA;
    } cases[] = {
        {Sphere, Sphere, 1, 0.5005f, 0.5f},
        {Sphere, Box, 1, 0.5005f, 0.56015f},
        {Sphere, Cylinder, 1, 0.5005f, 0.5f},
        {Box, Sphere, 1, 0.5005f, 0.43985f},
        {Box, Box, 1, 0.5005f, 0.5f},
        {Cylinder, Sphere, 1, 0.5005f, 0.75851f},
        {Cylinder, Cylinder, 4, 0, 0},
        {Box, Cylinder, 0, 0, 0},
        {Cylinder, Box, 0, 0, 0},
        {Sphere, None, 0, 0, 0},
    };
    TestArena game;
    for (const auto& c : cases) {
        for (const bool both : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.a) << " on " << int(c.b) << (both ? ", both" : ""));
            Scene scene("World_Test");
            AddVolume(scene.Add("b").At(0, 0, 0), c.b, {{"vColl", true}, {"vRColl", both}}).On("vOnCol", {Trace("B")});
            AddVolume(scene.Add("a").At(-1.5f, 0, 0), c.a, {{"vColl", true}, {"vRColl", true}})
                .On("vOnCol", {Trace("A")});
            game.Load(scene);  // which updates once

            // If only A responds, it takes the whole push and B stays put. If both do, sphere on
            // box ends with A at -1.5 - 0.2804 and B at 0.2201.
            const float share = both ? c.shareOfA : 1.0f;
            EXPECT_NEAR(Where("a").x, -1.5f - c.push * share, 1e-4f);
            EXPECT_NEAR(Where("b").x, c.push * (1.0f - share), 1e-4f);
            std::string expected;
            // Two cylinders report four collisions for one update although neither is moved.
            for (int i = 0; i < c.collisions; ++i)
                expected += std::string(i ? " " : "") + (both ? "A(a,b) B(b,a)" : "A(a,b)");
            EXPECT_EQ(game.TakeTrace(), expected);
        }
    }
}

TEST(Volume, EachPairOfShapesEntersStaysAndLeaves)
{
    TestArena game;
    for (const GVolumeShape detector : kShapes) {
        for (const GVolumeShape piercer : kShapes) {
            SCOPED_TRACE(testing::Message() << int(piercer) << " in " << int(detector));
            Scene scene("World_Test");
            const Object& dart = AddVolume(scene.Add("dart").At(400, 0, 0), piercer, {{"vPircer", true}});
            const Object& gate = AddVolume(scene.Add("gate").At(0, 0, 0), detector, {{"vZuziro", true}})
                                     .On("vEnter", {Trace("enter")})
                                     .On("vZuziro", {Trace("in")})
                                     .On("vExit", {Trace("exit")});
            scene.On("always", {If(Ask("IS_OBJ_ZUZIRO", dart, gate), {TestArena::Trace("listed")})});
            game.Load(scene);
            // The shapes touch at a distance of 2. The dart thus starts far off, stops just short,
            // is inside for two steps on opposite sides, leaves, and then moves on outside, which
            // must not report a second exit.
            for (const float x : {400.0f, 2.1f, 1.9f, -1.9f, -2.1f, -2.2f})
                game.Move("dart", {x, 0, 0});

            // A box and a cylinder do not detect each other, in either role.
            const bool meet = detector == piercer || detector == Sphere || piercer == Sphere;
            EXPECT_EQ(game.TakeTrace(),
                      meet ? "enter(gate,dart) in(gate,dart) listed in(gate,dart) listed exit(gate,dart)" : "");
            EXPECT_THAT(Where("gate"), IsAt(0, 0, 0));
        }
    }
}

TEST(Volume, AnUpdateFindsJustWhatThePairTestFindsAmongLongAndTurnedShapes)
{
    Scene scene("World_Test");
    AddVolume(scene.Add("dart").At(30, 30, -30), Box, {{"vPircer", true}});
    AddVolume(scene.Add("gate").At(30, 30, -30), Box, {{"vZuziro", true}});
    TestArena game(scene);
    const GFn_Volume dart(game.Obj("dartVolume")), gate(game.Obj("gateVolume"));

    // A fixed seed repeats the same engine output on every run, so the round number in a failure
    // is enough to find the case again.
    std::mt19937 random(1);
    const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    int overlaps = 0;
    for (int round = 0; round < 2000; ++round) {
        for (GObject* object : {&dart.Object(), &gate.Object()}) {
            object->SetAttrib("vType", static_cast<int32_t>(kShapes[random() % 3]));
            for (const std::string axis : {"x", "y", "z"}) {
                object->SetAttrib("t" + axis, between(-3, 3));
                object->SetAttrib("r" + axis, between(0, 360));
                // About one side in three is long. Thin, stretched and turned shapes are the ones
                // that a coarse search during the update could miss.
                object->SetAttrib("s" + axis, random() % 3 ? between(0.1f, 1) : between(4, 9));
            }
        }
        game.Step();
        const bool overlap = gate.isIntersectedWith(dart, false);
        // Compares two routes to one answer: the list the gate filled during the step, and a
        // direct test of the pair made afterwards.
        ASSERT_EQ(gate.IsPiercing(&dart.Object()), overlap) << round;
        overlaps += overlap;
    }
    // Without enough overlaps the comparison above could pass by agreeing on "no" each time.
    EXPECT_GT(overlaps, 200);
}

TEST(Volume, ListsEightPiercersAndForgetsThoseThatAreRemoved)
{
    Scene scene("World_Test");
    for (int i = 1; i <= 9; ++i)
        AddVolume(scene.Add("dart" + std::to_string(i)).At(0, 0, 0), Sphere, {{"vPircer", true}});
    Object& gate = scene.Add("gate").At(0, 0, 0).Var("entered", 0).Var("inside", 0);
    AddVolume(gate, Box, {{"vZuziro", true}})
        .On("vEnter", {Add(gate["entered"], 1), Do("SPAWN_OBJ", scene.Add("spark").With("Volume"), kNobody, false)})
        .On("vZuziro", {Add(gate["inside"], 1)})
        .On("vExit", {Trace("exit")});
    TestArena game(scene);
    game.Step();
    EXPECT_EQ(game.Int("gate", "entered"), 8);
    // Nine darts over two updates. The ninth finds no free place in the list, so it never enters,
    // yet it still counts as being inside.
    EXPECT_EQ(game.Int("gate", "inside"), 18);

    const GObject* slot = &game.Obj("dart1Volume");
    Remove("dart1Volume");
    // The newcomer has to sit at the address of the removed dart, or the next check would prove
    // nothing. A list that kept the old pointer would take the newcomer for the dart.
    ASSERT_EQ(&game.Add("newcomer", {GSetType::Transform, GSetType::Volume}), slot);
    EXPECT_FALSE(GFn_Volume(game.Obj("gateVolume")).IsPiercing(slot));
    game.Step();
    // The place that dart 1 left goes to the ninth dart, which enters now. The removed one leaves
    // without running vExit.
    EXPECT_EQ(game.Int("gate", "entered"), 9);
    EXPECT_EQ(game.TakeTrace(), "");
}

TEST(Volume, MeetsNothingThatIsInactiveNestedUnlistedOrBarelyTouching)
{
    Scene scene("World_Test");
    AddVolume(scene.Add("rock").At(0, 0, 0), Sphere, {{"vColl", true}});
    const Properties responds = {{"vColl", true}, {"vRColl", true}};
    // Responds but lacks vColl, so it stays where it is despite overlapping the rock.
    AddVolume(scene.Add("unlisted").At(0, 1, 0), Sphere, {{"vRColl", true}});
    // Its parent has a volume too, and a volume beneath another one is not pushed.
    AddVolume(scene.Add("nested").At(0, -1, 0).With("Volume"), Sphere, responds);
    // Overlaps the rock by just 0.0005, which is too little to count as a collision.
    AddVolume(scene.Add("ball").At(1.9995f, 0, 0), Sphere, responds).On("vOnCol", {Trace("hit")});
    TestArena game(scene);
    game.Step(game.kFrame, 2);
    EXPECT_THAT(Where("unlisted"), IsAt(0, 1, 0));
    EXPECT_THAT(Where("nested"), IsAt(0, -1, 0));

    game.Obj("rock").SetAttrib("objActv", 0);
    game.Move("ball", {1, 0, 0});
    EXPECT_EQ(game.TakeTrace(), "");
    game.Obj("rock").SetAttrib("objActv", 1);
    game.Step();
    EXPECT_EQ(game.TakeTrace(), "hit(ball,rock)");
}

TEST(Volume, APushReachesTheThingInItsParentsFrameAndIsRecordedTenTimesAnUpdate)
{
    Scene scene("World_Test");
    Object& table = scene.Add("table").At(5, 0, 0).Set("ry", 90.0f);
    // The volume hangs two levels below the table, but the push has to arrive at the cup. The
    // quarter turn of the table would send it along the wrong axis if it were applied without
    // converting it to the table's frame.
    AddVolume(table.Add("cup").At(0, 0, 0).Add("group"), Sphere, {}).Set({{"sx", 2.0f}, {"sy", 3.0f}, {"sz", 1.0f}});
    TestArena game(scene);
    game.Step();
    EXPECT_THAT(GFn_Transform(game.Obj("groupVolume")).GetScale(), IsAt(2, 2, 2));

    const GFn_Volume volume(game.Obj("groupVolume"));
    // One push more than can be recorded. The eleventh still moves the cup: 1 + 2 + ... + 11 = 66,
    // times 1.001 is 66.066, added to the 5 at the start. The records keep each push as it was
    // given, without that factor.
    for (int i = 1; i <= 11; ++i)
        volume.ResolveCollision({static_cast<float>(i), 0, 0}, &game.Obj("table"));
    EXPECT_THAT(Where("cup"), IsAt(71.066f, 0, 0));
    EXPECT_THAT(volume.Data().contacts[0].push, IsAt(1, 0, 0));
    EXPECT_THAT(volume.Data().contacts[9].push, IsAt(10, 0, 0));
    game.Step();
    // Lands in the first record again because the step has emptied the list. A push may come
    // without another object.
    volume.ResolveCollision({0, 7, 0}, nullptr);
    EXPECT_THAT(volume.Data().contacts[0].push, IsAt(0, 7, 0));
}

// The floor is at y = 0 and the nearest walls at x = -50 and z = 50, so the ball starts 10 away
// from both.
Scene BallInTheCorner(GVolumeShape shape, float height = 10)
{
    Scene scene("World_Test");
    TestArena::AddWalls(scene);
    AddVolume(scene.Add("ball").At(-40, height, 40), shape, {{"vRColl", true}});
    return scene;
}

TEST(Volume, SlidesAlongTheWorldAndGoesBackWhenCornered)
{
    TestArena game;
    for (const GVolumeShape shape : kShapes) {
        SCOPED_TRACE(int(shape));
        // A cylinder comes to rest 2 above the floor, while against the wall below it stops at 1
        // like the others.
        const float rest = shape == Cylinder ? 2 : 1;
        game.Load(BallInTheCorner(shape));
        game.Step();
        game.Move("ball", {-30, -10, 30});
        EXPECT_THAT(Where("ball"), IsAbout(-30, rest, 30));
        // Aims through the floor and the wall at once. Only the blocked parts of the move are
        // lost, and x still reaches -20.
        game.Move("ball", {-20, -1, 55});
        EXPECT_THAT(Where("ball"), IsAbout(-20, rest, 49));
        game.Move("ball", {-40, 10, 40});
        // Now floor and both walls block, which leaves no direction to slide in. The ball returns
        // to where this move began.
        game.Move("ball", {-52, -8, 55});
        EXPECT_THAT(Where("ball"), IsAbout(-40, 10, 40));
    }
}

TEST(Volume, ABoxAtRestLiftsItsCornersOutOfTheFloor)
{
    // At 0.9 the bottom of the box lies 0.1 below the floor. The box is not being moved, so the
    // corners, not the sweep, must raise it.
    TestArena game(BallInTheCorner(Box, 0.9f));
    game.Step(game.kFrame, 3);
    EXPECT_NEAR(Where("ball").y, 1.0f, 0.002f);
    EXPECT_EQ(GFn_Volume(game.Obj("ballVolume")).Data().contacts[0].other, &game.Obj("walls"));
}

TEST(Volume, ATurnedBoxAtRestProbesItsCornersInTheirOrder)
{
    const struct {
        float rx, ry, rz;
    } turns[] = {{20, 0, 30}, {41, 29, 7}, {57, 80, 13}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(testing::Message() << turn.rx << " " << turn.ry << " " << turn.rz);
        Scene scene("World_Test");
        TestArena::AddWalls(scene);
        AddVolume(scene.Add("ball").At(-40, 10, 40).Set("rx", turn.rx).Set("ry", turn.ry).Set("rz", turn.rz), Box,
                  {{"vRColl", true}});
        TestArena game(scene);
        game.Step();
        // With its centre at 1, a turned box reaches below the floor with at least one corner.
        game.Obj("ball").SetAttrib("ty", 1.0f);
        game.Obj("ballVolume").SetAttrib("vColl", 1);  // the sweep starts again where the box now is
        game.Step();

        // The rows of the box's matrix, made square, each scaled by half the box's size, which is 1.
        Matrix4 frame = GFn_Transform(game.Obj("ballVolume")).GetOrientation_Final();
        // Repeats the engine's calculation step by step, because the results are compared for
        // exact equality. Reordering a sum or product here can change the last bit and fail the
        // test.
        Vector3 rows[3];
        for (int axis = 0; axis < 3; ++axis) {
            rows[axis] = frame.Axis(axis);
            for (int earlier = 0; earlier < axis; ++earlier)
                rows[axis] -= Dot(frame.Axis(axis), rows[earlier]) * rows[earlier];
            rows[axis].Normalize();
        }
        // The distance from the centre to a corner, about 1.732. The rows have length 1 and are
        // square to each other, so dividing by it also gives each direction length 1.
        const float reach = Vector3(1, 1, 1).Length();
        const int corners[8][3] = {{1, -1, 1}, {-1, -1, 1}, {1, -1, -1}, {-1, -1, -1},
                                   {1, 1, 1},  {-1, 1, 1},  {1, 1, -1},  {-1, 1, -1}};
        Vector3 push{};
        for (const auto& signs : corners) {
            Vector3 direction = (signs[0] * rows[0] + signs[1] * rows[1]) + signs[2] * rows[2];
            direction /= reach;
            // The push found so far shifts the start of the next probe, so a corner that earlier
            // ones have already lifted adds less or nothing. That is why the order of the corners
            // matters.
            Ray probe = Ray::From(Vector3(-40, 1, 40) + push, direction, reach);
            Vector surface;
            if (!IMidLayer::connectToCollisionMan().RayCollided(probe, surface))
                continue;
            // The part of the ray beyond the surface, measured along the normal, is the depth of
            // the corner. If a corner pointed straight down from height 1, the hit would be at 1,
            // facing would be 1 and the push 0.732 upwards. Surfaces seen from behind are skipped.
            if (const float facing = -Dot(direction, surface); facing > 0.0f)
                push += surface * facing * (reach - probe.resultDistance);
        }
        ASSERT_GT(push.y, 0.01f);
        // All corners together make one record, not one each.
        const Vector3& recorded = GFn_Volume(game.Obj("ballVolume")).Data().contacts[0].push;
        EXPECT_EQ(recorded.x, push.x);
        EXPECT_EQ(recorded.y, push.y);
        EXPECT_EQ(recorded.z, push.z);
    }
}

TEST(Volume, KeepsTheNormalOfTheLastSurfaceThatItsSweepMet)
{
    TestArena game;
    for (const GVolumeShape shape : kShapes) {
        SCOPED_TRACE(int(shape));
        game.Load(BallInTheCorner(shape));
        game.Step();
        const auto contact = [&] { return GFn_Volume(game.Obj("ballVolume")).Data().lastWorldContact; };
        // Zero until something has been met.
        EXPECT_THAT(contact(), IsAt(0, 0, 0));
        game.Move("ball", {-30, -10, 30});
        EXPECT_THAT(contact(), IsAbout(0, 1, 0));
        // Moving away from the floor meets nothing, and the old normal stays until another surface
        // replaces it.
        game.Move("ball", {-30, 10, 30});
        EXPECT_THAT(contact(), IsAbout(0, 1, 0));
        game.Move("ball", {-30, 10, 60});
        EXPECT_THAT(contact(), IsAbout(0, 0, -1));
    }

    // A box that merely rests in the floor gets a normal too, without any move.
    game.Load(BallInTheCorner(Box, 0.9f));
    game.Step();
    EXPECT_THAT(GFn_Volume(game.Obj("ballVolume")).Data().lastWorldContact, IsAbout(0, 1, 0));
}

TEST(Volume, SweepsNeitherFromTheOriginNorAcrossATeleportNorWhileHeld)
{
    Scene scene("World_Test");
    TestArena::AddWalls(scene);
    Object& ball = scene.Add("ball").At(10, 60, 60);
    // Clears its flag before the call, so the teleport happens once per request.
    ball.Add("early").Var("go", false).On("always", {If(My("go") == true, {Set(My("go"), false), Call("toNumbers")})});
    AddVolume(ball, Sphere, {{"vRColl", true}});
    scene.Script("toNumbers", {Do("TELEPORT_OBJECT2", ball, 0.0f, 10.0f, 70.0f, 0.0f, 45.0f, 0.0f)});
    scene.Script("toMark", {Do("TELEPORT_OBJECT", ball, scene.Add("mark").At(0, 10, 80), false)});
    TestArena game(scene);
    // The ball starts outside the room. A first sweep from the origin would have stopped it at a
    // wall.
    game.Step();
    EXPECT_THAT(Where("ball"), IsAt(10, 60, 60));

    // Holding the ball first lets it be put inside the room without a sweep from where it last
    // was. It is then made to leave, released, and given three steps in which a late sweep would
    // pull it back to the wall at z = 50.
    const auto expectArrival = [&](auto leave, float z) {
        game.Obj("ball").SetFlag(GObjectFlag::NoRootMotion, true);
        game.Move("ball", {0, 10, 0});
        leave();
        game.Obj("ball").SetFlag(GObjectFlag::NoRootMotion, false);
        game.Step(game.kFrame, 3);
        EXPECT_THAT(Where("ball"), IsAbout(0, 10, z));
    };
    expectArrival([&] { game.Execute("toNumbers"); }, 70);
    EXPECT_EQ(game.Float("ball", "ry"), 45.0f);
    expectArrival([&] { game.Obj("early").SetAttrib("go", 1); }, 70);  // between the transform and the volume
    expectArrival([&] { game.Execute("toMark"); }, 80);
    // The step happens while the ball is still held, so its last position follows along and
    // nothing remains to be swept.
    expectArrival([&] { game.Move("ball", {0, 10, 90}); }, 90);
    // The contrast: no step passes before the release, so the sweep still starts at z = 0 and the
    // wall stops the ball at 49.
    expectArrival([&] { game.Obj("ball").SetAttrib("tz", 90.0f); }, 49);
}

TEST(Volume, RunsItsSightBehavioursAndKnowsWhenItIsInAFrustum)
{
    Scene scene("World_Test");
    Object& volume = AddVolume(scene.Add("crate").At(0, 0, 0), Box, {{"vCVisi", true}});
    for (const char* name : {"v1stVis", "vEntVis", "vIsVis", "vExtVis"})
        volume.On(name, {TestArena::Trace(name)});
    TestArena game(scene);
    const GFn_Volume crate(game.Obj("crateVolume"));
    for (const bool seen : {false, true, true, false, false, true}) {
        // Stands in for the view: the old value moves to wasInSight as the new one is stored.
        // Entering and leaving are told from this pair, and v1stVis runs on the first entry alone.
        crate.Data().wasInSight = std::exchange(crate.Data().inSight, seen);
        game.Step();
    }
    EXPECT_EQ(game.TakeTrace(), "v1stVis vEntVis vIsVis vExtVis vEntVis");

    // The view ends at x = 5, and a scale of 2 makes a box reach 1 and the round shapes 2.
    GFrustum view;
    view.initByLength(1, 100, 10, 10);
    view.buildFrustumPlanes_Ortho(Matrix4::Translation({0, 0, 20}));
    // Each limit is the edge at 5 plus the reach of the shape, tested 0.1 to either side. A volume
    // without a shape is not seen even at the centre of the view.
    for (const auto& [shape, limit] : {std::pair{Box, 6.0f}, {Cylinder, 7.0f}, {Sphere, 7.0f}, {None, 0.0f}}) {
        crate.Data().shape = shape;
        game.Move("crate", {limit - 0.1f, 0, 0});
        EXPECT_EQ(crate.IsInFrustum(view), shape != None);
        game.Move("crate", {limit + 0.1f, 0, 0});
        EXPECT_FALSE(crate.IsInFrustum(view));
    }
}

// Holds no expectations of its own: it passes if loading, stepping and removal come to an end for
// each odd number.
TEST(Volume, SurvivesDegenerateShapesAndPlaces)
{
    const Properties all = {{"vColl", true}, {"vRColl", true}, {"vZuziro", true}, {"vPircer", true}, {"vDamage", true}};
    TestArena game;
    for (const float odd : {0.0f, -1.0f, 1e30f, INFINITY, NAN}) {
        Scene scene("World_Test");
        TestArena::AddWalls(scene);
        int count = 0;
        const auto thing = [&]() -> Object& {
            // All things start at one point, so their centres coincide and give no direction in
            // which to push them apart. At y = 0.5 they also stand partly in the floor.
            return scene.Add("thing" + std::to_string(++count)).At(0, 0.5f, 0).With("Destructible").With("Damage");
        };
        for (const GVolumeShape shape : {Sphere, Box, Cylinder, GVolumeShape{4}}) {
            AddVolume(thing(), shape, all);
            AddVolume(thing(), shape, all).Set({{"sx", odd}, {"sy", odd}, {"sz", odd}});
            AddVolume(thing().With("Projectile", {{"pVel", odd}}), shape, all);
            AddVolume(thing().With("Projectile_BOP", {{"pVel", odd}, {"pUseV", shape == Box}}), shape, all);
        }
        // Is given no position, unlike everything else here, yet has each of these components.
        scene.Add("bare").With("Volume", all).With("Damage").With("Projectile").With("Projectile_BOP");
        // Uses the volume that belongs to thing1, which is removed below while this object stays,
        // and one more step follows.
        scene.Add("sharer").At(0, 0, 0).Sharing("Volume", "thing1Volume");
        game.Load(scene);
        game.Step(game.kFrame, 3);
        Remove("thing1");
        game.Step();
    }
}

}  // namespace
