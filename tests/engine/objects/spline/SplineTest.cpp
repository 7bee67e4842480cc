/*
 * Places objects on splines, puts cameras behind moving targets and draws curved patches, and
 * checks the results against values that can be worked out by hand. AddPath, Lane, AddRider and
 * Followed describe the scenes; Pose and At read back where something stands in the world and
 * where a fraction of a path lies. Control runs from a written attribute or an executed script
 * through one or more steps to the pose. The patch tests shoot a picture as well, or ask the patch
 * directly for its texture coordinates.
 */
#include "disc/formats/geometry/SplineBlocks.h"
#include "disc/formats/picture/TargaWriter.h"
#include "engine/core/loading/GLoadScene.h"
#include "engine/core/transform/GTransform.h"
#include "engine/objects/spline/GBSPatch.h"
#include "engine/objects/spline/GSplineBound.h"
#include "engine/objects/view/GCamera.h"
#include "engine/script/Spawning.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/CardStage.h"
#include "tests/support/engine/TestStage.h"

#include <cmath>

namespace {

using namespace disc::scene;
using disc::Path;

// The control points travel in the custom block of the data set, not in attributes, so a test that
// needs other points has to change the Path before this call.
Object& AddPath(Scene& scene, std::string_view name, const Path& path)
{
    return scene.Add(name).At(0, 0, 0).With("PathSpline").CustomBlock("PathSpline", path.Block());
}

/// A hundred units along z, which measure 90.
Path Lane(float x)
{
    return Path::Straight({{x, 0, 0}, {x, 0, 100}});
}

// The rider starts at the origin, 5 up. The tests that switch ysnpd off therefore expect its y to
// stay 5, whatever the height of the path. Values passed in are set last and win over what is set
// here.
Object& AddRider(Scene& scene, const Properties& values)
{
    return scene.Add("rider").At(0, 5, 0).With("SplineBound", {{"spln", ObjectNamed("path")}}).Set(values);
}

const Matrix4& Pose(std::string_view name)
{
    return GFn_Transform(TestScene::Obj(name)).GetOrientation(GSpace::World);
}

// Uses SnapToPath without its return value; a path that has no points would leave the zero
// position untouched.
Vector3 At(const GFn_PathSpline& path, float fraction)
{
    Vector3 position{};
    path.SnapToPath(fraction, position);
    return position;
}

TEST(PathSpline, PlacesAFractionOfItsMeasuredLengthInTheWorld)
{
    // The first two points coincide, so the first segment has no length and must not lead to a
    // division by zero. The eases of the third point differ, so the segment that leaves it is
    // eased and the one that arrives is not.
    Path corner = Path::Straight({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 30}});
    corner.points[2].departureEase = 0;
    corner.points[2].arrivalEase = 1;
    Scene scene("World_Test");
    AddPath(scene, "path", corner).Set({{"ty", 7.0f}, {"sx", 2.0f}});
    TestScene game(scene);
    const GFn_PathSpline path(game.Obj("path"));

    // Ten samples to a segment measure nine tenths of it: 9 for the side of 10 and 27 for the side
    // of 30. The scale of 2 in x does not enter, so lengths are local while positions are in the
    // world.
    EXPECT_NEAR(path.Data().totalLength, 36, 1e-4f);
    EXPECT_NEAR(path.getPointPercent(2), 0.25f, 1e-6f);
    // 0.4375 is 0.25 + 0.75 / 4, a quarter into the last segment, where the easing gives 3/16 -
    // 2/64 = 0.15625 of the 30. At exactly 1 the answer is -1 and the last point; beyond that the
    // point stays, but the number is the count of points.
    const struct {
        float fraction;
        Vector3 position;
        int32_t segment;
    } cases[] = {
        {0, {0, 7, 0}, 1},    {0.125f, {10, 7, 0}, 2}, {0.4375f, {20, 7, 30 * 0.15625f}, 3},
        {1, {20, 7, 30}, -1}, {1.2f, {20, 7, 30}, 4},
    };
    for (const auto& c : cases) {
        Vector3 position{};
        EXPECT_EQ(path.SnapToPath(c.fraction, position), c.segment);
        EXPECT_THAT(position, IsAt(c.position.x, c.position.y, c.position.z)) << c.fraction;
    }

    // Two samples to a segment measure only half of it, so the same 40 units now give 20. The
    // length has to be taken again when the attribute changes.
    game.Obj("path").SetAttrib("mxdivs", 2);
    game.Step();
    EXPECT_NEAR(path.Data().totalLength, 20, 1e-4f);
}

TEST(PathSpline, APathOfOnePointIsThatPointEverywhere)
{
    Scene scene("World_Test");
    AddPath(scene, "path", Path::Straight({{3, 0, 4}})).Set("ty", 7.0f);
    const TestScene game(scene);
    const GFn_PathSpline path(game.Obj("path"));
    for (const float fraction : {-0.5f, 0.0f, 0.5f, 1.0f, 1.5f}) {
        Vector3 position{};
        // Nothing can be divided here, since the length is 0. Fractions below 0 and above 1 land
        // on the same point too, and exactly 1 keeps its special answer of -1.
        EXPECT_EQ(path.SnapToPath(fraction, position), fraction == 1.0f ? -1 : 1) << fraction;
        EXPECT_THAT(position, IsAt(3, 7, 4)) << fraction;
    }
    EXPECT_EQ(path.getPointPercent(0), 1.0f);
}

TEST(PathSpline, ReadsABlockLaidOutByHandRefusesAWrongCountAndTakesAnyNumbers)
{
    disc::ByteWriter block;
    block.U32(2);
    // Two points of eleven numbers each: three triples and two single values. A straight line from
    // (0, 0, 0) to (4, 8, 0) would pass through (2, 4, 0); the triple (0, 8, 0) bends it up to y =
    // 6.
    for (const float number :
         {0, 0, 0, /**/ 0, 8, 0, /**/ 0, 0, 0, /**/ 1, 0, /**/ 4, 8, 0, /**/ 0, 0, 0, /**/ 4, 0, 0, 0, 0})
        block.F32(number);
    // After the points come a count of 0 and a count of 1, and then one scene name and one object
    // name. The pair names the path itself, so the link can be compared with an object that surely
    // exists.
    block.U32(0).U32(1).PaddedString("World_Test").PaddedString("path").U32(0).U32(0);
    Scene scene("World_Test");
    scene.Add("path").With("PathSpline").CustomBlock("PathSpline", block.Data());
    TestScene game(scene);
    const GFn_PathSpline path(game.Obj("path"));
    EXPECT_THAT(At(path, 0.5f), IsAt(2, 6, 0));
    EXPECT_EQ(path.Data().negativeBranches.GetAt(0)->Get(), &game.Obj("path"));

    // A path whose length is not a number is read like any other; only a count that the block cannot hold is refused.
    block.PatchU32(0, 1000);
    // The count is the first word of the block. A thousand points would need 44000 bytes, and the
    // block holds 22 numbers and a few words.
    const std::pair<disc::Bytes, const char*> cases[] = {
        {block.Data(), "a count is larger than the file allows"},
        {Path::Straight({{0, 0, 0}, {1e6f, 0, 0}, {NAN, 0, 0}}).Block(), nullptr},
    };
    for (int number = 0; const auto& [bytes, message] : cases) {
        // Each case has a scene name of its own, so the second load reads the second file and not
        // the scene that is already there.
        const std::string name = "World_Odd" + std::to_string(number++);
        Scene odd(name);
        odd.Add("path").With("PathSpline").CustomBlock("PathSpline", bytes).Add("child");
        // The rider asks for the middle of a path whose length may be NaN, so the three steps also
        // run that value through the riding code.
        odd.Add("rider").At(0, 5, 0).With("SplineBound", {{"spln", ObjectNamed("path")}, {"perc", 0.5f}});
        game.Write(odd);
        testing::internal::CaptureStderr();
        GLoadScene_WaitForUpdate(GScope::World, name);
        game.Step(TestEngine::kFrame, 3);
        const std::string errors = testing::internal::GetCapturedStderr();
        if (message) {
            EXPECT_THAT(errors, testing::HasSubstr(message));
            continue;
        }
        EXPECT_EQ(errors, "");
        // The child is written after the block, so finding it shows that reading went on at the
        // right place.
        ASSERT_NE(g_pWorldRoot->GetObj("child"), nullptr);
        EXPECT_EQ(GFn_PathSpline(TestScene::Obj("path")).Data().points.GetCount(), 3);
        EXPECT_TRUE(std::isnan(GFn_PathSpline(TestScene::Obj("path")).Data().totalLength));
    }
}

TEST(PathSpline, DrawsNothingAndGivesBackItsPointsAndLinks)
{
    CardStage stage;
    AddPath(stage.scene, "path", Lane(0));
    stage.Show();
    GFn_PathSpline path(stage.Obj("path"));
    ASSERT_TRUE(GPathSpline::m_callbacks.Render && GPathSpline::m_callbacks.Destroy);
    IRenderingList& list = stage.StartList();
    EXPECT_TRUE(GPathSpline::m_callbacks.Render(stage.Obj("path"), path.DataSet(), list,
                                                GFn_Camera(stage.Obj("camera")).Data().frustum, 0, false));
    list.EndList();
    EXPECT_TRUE(IsNearRgb(CardStage::At(stage.ShootLists(), 0, 0), {0, 0, 0, 0}));

    // The callback is called by hand while the object still exists, so that its record can be
    // looked at afterwards.
    GPathSpline::m_callbacks.Destroy(stage.Obj("path"), path.DataSet());
    EXPECT_EQ(path.Data().points.GetMaxCount(), 0);
    EXPECT_EQ(path.Data().negativeBranches.GetMaxCount(), 0);
    EXPECT_EQ(path.Data().samples, 0);
    Vector3 position{1, 2, 3};
    // With no points left the answer is -1 and the position passed in is not written, so a caller
    // has to set it beforehand.
    EXPECT_EQ(path.SnapToPath(0.5f, position), -1);
    EXPECT_EQ(position, Vector3(1, 2, 3));
}

TEST(SplineBound, DistanceAndFractionAgreeStopAtTheEndAndLoop)
{
    Scene scene("World_Test");
    AddPath(scene, "path", Path::Straight({{0, 0, 0}, {100, 50, 0}}));
    AddRider(scene, {{"precise", true}, {"ysnpd", false}, {"perc", 0.25f}});
    TestScene game(scene);
    GObject& rider = game.Obj("rider");
    const float length = GFn_PathSpline(game.Obj("path")).Data().totalLength;

    // A rider that is given only a fraction gets the matching distance on loading, measured along
    // the path and not in x alone.
    EXPECT_NEAR(game.Float("rider", "dist"), length / 4, 1e-4f);
    EXPECT_THAT(Pose("rider").Position(), IsAt(25, 5, 0));
    // The path climbs, but with ysnpd off the rider keeps its height and also looks level, along
    // (1, 0, 0).
    EXPECT_THAT(Pose("rider").Axis(2), IsAt(1, 0, 0));

    // One and a half lengths stop at the end without the loop. With it, further down, the whole
    // lap drops out and half the path is left, x = 50.
    rider.SetAttrib("dist", 1.5f * length);
    game.Step();
    EXPECT_THAT(Pose("rider").Position(), IsAt(100, 5, 0));
    EXPECT_THAT(Pose("rider").Axis(2), IsAt(1, 0, 0));

    rider.SetAttrib_Bool("precise", false);
    rider.SetAttrib_Bool("loop", true);
    rider.SetAttrib("dist", 1.5f * length);
    game.Step();
    EXPECT_THAT(Pose("rider").Position(), IsAt(50, 5, 0));
}

TEST(SplineBound, AFractionWrittenInTheSameFrameOverrulesTheDistance)
{
    Scene scene("World_Test");
    AddPath(scene, "path", Path::Straight({{0, 0, 0}, {100, 50, 0}}));
    AddRider(scene, {{"precise", true}, {"ysnpd", false}});
    TestScene game(scene);
    GObject& rider = game.Obj("rider");
    const float length = GFn_PathSpline(game.Obj("path")).Data().totalLength;

    // The distance is written first and the fraction second, and the fraction wins: x is 50 and
    // not 75. The distance is then brought into line with it.
    rider.SetAttrib("dist", 0.75f * length);
    rider.SetAttrib("perc", 0.5f);
    game.Step();
    EXPECT_THAT(Pose("rider").Position(), IsAt(50, 5, 0));
    EXPECT_NEAR(game.Float("rider", "dist"), length / 2, 1e-4f);

    // Written alone, the distance counts again, so the fraction of the earlier frame must not go
    // on overruling it.
    rider.SetAttrib("dist", 0.75f * length);
    game.Step();
    EXPECT_THAT(Pose("rider").Position(), IsAt(75, 5, 0));
    EXPECT_NEAR(game.Float("rider", "perc"), 0.75f, 1e-6f);
}

TEST(SplineBound, TurnsWithThePathOrOnlyAboutTheVerticalOrNotAtAll)
{
    // The path runs along (80, 60, 0) / 100. The first case takes that whole direction, the second
    // only its heading about y, which is +x, and the third keeps the rider's own +z.
    const std::pair<Properties, Vector3> cases[] = {
        {{}, {0.8f, 0.6f, 0}},
        {{{"rtYOnly", true}}, {1, 0, 0}},
        {{{"rot", false}}, {0, 0, 1}},
    };
    for (const auto& [values, forward] : cases) {
        Scene scene("World_Test");
        AddPath(scene, "path", Path::Straight({{0, 0, 0}, {80, 60, 0}}));
        AddRider(scene, {{"precise", true}, {"perc", 0.5f}}).Set(values);
        const TestScene game(scene);
        EXPECT_THAT(Pose("rider").Position(), IsAt(40, 30, 0));
        EXPECT_THAT(Pose("rider").Axis(2), IsAt(forward.x, forward.y, forward.z));
    }
}

TEST(SplineBound, ACameraLooksDownThePathWithItsMinusZ)
{
    // The path runs along +z, so a camera that looks along it has its z axis at (0, 0, -1) and its
    // x axis turned to match. Both ways of riding must agree on that.
    for (const bool precise : {false, true}) {
        SCOPED_TRACE(precise);
        Scene scene("World_Test");
        AddPath(scene, "path", Lane(0));
        AddRider(scene, {{"perc", 0.5f}, {"ysnpd", false}, {"loop", true}, {"precise", precise}})
            .Set("ry", 180.0f)
            .With("Camera");
        scene.Script("centre", {Do("SET_TO_CENTER")});
        TestScene game(scene);
        const auto looks = [&](const char* when) {
            for (int frame = 0; frame < 4; ++frame) {
                game.Step(0.05f);
                EXPECT_THAT(Pose("rider").Axis(2), IsAt(0, 0, -1)) << when << frame;
                EXPECT_THAT(Pose("rider").Axis(0), IsAt(-1, 0, 0)) << when << frame;
            }
        };
        looks("riding");
        // The path measures 90, so with the loop on a distance of 100 is 10 into the next lap. The
        // jump back must not turn the camera round.
        game.Obj("rider").SetAttrib("dist", 100.0f);
        looks("after a lap");
        game.Execute("centre", &game.Obj("rider"));
        // Checked before any step, so the script has to leave the camera facing the right way by
        // itself.
        EXPECT_THAT(Pose("rider").Axis(2), IsAt(0, 0, -1)) << "set to the centre";
        looks("set to the centre");
    }
}

TEST(SplineBound, SpringsAfterItsTargetAlsoWhileSpawnsMoveThePool)
{
    Scene scene("World_Test");
    AddPath(scene, "path", Lane(0));
    AddRider(scene, {{"perc", 0.5f}});
    TestScene game(scene);

    // With x = 1: the gap of 50 becomes (50 + 50) / (1 + 1 + 0.48 + 0.235).
    game.Step(0.15f);
    // The rider starts at z = 0 and its target is at 50. After the step 100 / 2.715 = 36.83 of the
    // gap is left, so z is 13.17. The polynomial 1 + x + 0.48 x^2 + 0.235 x^3 stands in for e^x in
    // a critically damped spring.
    EXPECT_NEAR(Pose("rider").Position().z, 50 - 100 / 2.715f, 1e-3f);

    GObject* copy = nullptr;
    for (int i = 0; i < 5; ++i) {
        // A spawn can move the records in the pool, so a spring must not hold on to an address
        // from an earlier frame. Only the last copy is looked at; it has to reach the target after
        // the spawns before it.
        copy = SpawnObject_ForAction(GetSpawnsObject(), game.Obj("rider"));
        game.Step(0.1f, 8);
    }
    game.Step(0.1f, 30);
    EXPECT_THAT(GFn_Transform(copy).GetWorldPos(), IsAt(0, 0, 50));
}

TEST(SplineBound, ChangesToTheBranchesBesideItAndBack)
{
    Path base = Lane(0);
    // A branch is stored as a scene name and an object name, so the scene has to be set for the
    // links to be found.
    base.scene = "World_Test";
    base.negativeBranches = {"near", "far"};
    Scene scene("World_Test");
    AddPath(scene, "path", base);
    // This lane is longer and starts earlier: z = 50 is 70 / 200 = 0.35 of it, but 0.5 of the
    // path. Carrying the fraction over would put the rider at z = 80, which the check on z below
    // would catch.
    AddPath(scene, "near", Path::Straight({{-10, 0, -20}, {-10, 0, 180}}));
    AddPath(scene, "far", Lane(-20));
    AddRider(scene, {{"precise", true}, {"perc", 0.5f}});
    scene.Script("out", {Do("CHANGE_SPLINES", 1, 0.0f)}).Script("in", {Do("CHANGE_SPLINES", 0, 0.0f)});
    scene.Script("centre", {Do("SET_TO_CENTER")}).Script("resetAll", {Do("RESET_SPLINEBOUNDS")});
    TestScene game(scene);

    // There is no branch on the "in" side, so the first step stays at 0, and so does the "out"
    // after it; after "centre" the same script reaches -10. A third "out" finds nothing beyond -20
    // and stays there, and the "in" that follows still goes back to -10 at once.
    const std::pair<const char*, float> steps[] = {
        {"in", 0},    {"out", 0},  {"centre", 0}, {"out", -10}, {"out", -20},
        {"out", -20}, {"in", -10}, {"in", 0},     {"out", -10},
    };
    for (int step = 0; const auto& [script, x] : steps) {
        SCOPED_TRACE(step++);
        game.Execute(script, &game.Obj("rider"));
        game.Step(0.01f, 2);
        EXPECT_NEAR(Pose("rider").Position().x, x, 1e-3f);
        EXPECT_NEAR(Pose("rider").Position().z, 50, 0.5f);
    }
    // Run without an object, unlike the steps above, and it still has to bring the rider back from
    // -10 to the path it started on.
    game.Execute("resetAll");
    game.Step(0.01f, 2);
    EXPECT_NEAR(Pose("rider").Position().x, 0, 1e-3f);
}

TEST(SplineBound, ABranchThroughTheFarEndOfTheSideLineIsTaken)
{
    // The line to the side ends at 1000.3 + 200, which rounds to 1200.30005: a branch through that point crosses it.
    const float end = 1000.3f + 200.0f;
    Path base = Lane(0);
    base.scene = "World_Test";
    base.positiveBranches = {"edge"};
    Scene scene("World_Test");
    AddPath(scene, "path", base).Set("tx", 1000.3f);
    AddPath(scene, "edge", Path::Straight({{0, 0, -20}, {0, 0, 180}})).Set("tx", end);
    AddRider(scene, {{"precise", true}, {"perc", 0.5f}});
    scene.Script("in", {Do("CHANGE_SPLINES", 0, 0.0f)});
    TestScene game(scene);
    // The case rests on exact floats: if the rider stood even one rounding step to the side, the
    // line would no longer end on the branch.
    ASSERT_EQ(Pose("rider").Position().x, 1000.3f);

    game.Execute("in", &game.Obj("rider"));
    game.Step(0.01f, 2);
    EXPECT_EQ(Pose("rider").Position().x, end);
}

TEST(SplineBound, WithoutAPathOrBeforeItsFirstUpdateNothingIsDisturbed)
{
    Path base = Lane(0);
    base.scene = "World_Test";
    base.positiveBranches = {"path", "path", "path", "path"};
    Scene scene("World_Test");
    AddPath(scene, "path", base);
    scene.Add("rider").At(1, 2, 3).With("SplineBound");
    TestScene game(scene);

    GFn_SplineBound rider(game.Obj("rider"));
    // Without a path there is no side to go to. The flag must stay false, or a switch would wait
    // for a path that is assigned later.
    rider.ChangeSplines(GBranchSide::PositiveX);
    EXPECT_FALSE(rider.Data().switchPending);
    // The copy is handed over and reset without a step in between, so the rider has a path that it
    // has never been updated on, and it must not jump there.
    rider.Data().spline = SpawnObject_ForAction(GetSpawnsObject(), game.Obj("path"));
    rider.ResetBranches();
    EXPECT_THAT(Pose("rider").Position(), IsAt(1, 2, 3));

    const GFn_PathSpline copy(rider.Data().spline.Get());
    EXPECT_NEAR(copy.Data().totalLength, 90, 1e-3f);
    // The path names four branches on this side and three are kept, so the list has a limit and
    // the rest is dropped.
    EXPECT_EQ(copy.Data().positiveBranches.GetCount(), 3);
}

// The runner faces +z, so 20 behind it is z = -20. The camera starts on the spot where the runner
// stands, which makes the first gap easy to work out.
Scene Followed(const Properties& camera)
{
    Scene scene("World_Test");
    scene.Add("runner").At(10, 0, 0);
    scene.Add("flag").At(0, 0, 0);
    scene.Add("camera").At(10, 0, 0).With("Camera", {{"cTarg", ObjectNamed("runner")}, {"cFollow", 20.0f}}).Set(camera);
    return scene;
}

TEST(CameraFollow, TheSpringLagsAndEndsBehindItsTarget)
{
    TestScene game(Followed({{"cType", Enum(2)}, {"cVAng", 30.0f}}));
    game.Step(0.1f);  // x = 1, as for a rider
    // The goal is 20 x sin 30 = 10 up and 20 x cos 30 = 17.32 back. From a gap of 10 in y, (10 +
    // 10) / 2.715 = 7.37 is left after the first step.
    EXPECT_NEAR(Pose("camera").Position().y, 10 - 20 / 2.715f, 1e-3f);
    game.Step(0.1f, 40);
    EXPECT_THAT(Pose("camera").Position(), IsAt(10, 10, -17.3205f));
    // The z axis points from the target to the camera, (0, 10, -17.32) / 20, because a camera
    // looks along its minus z.
    EXPECT_THAT(Pose("camera").Axis(2), IsAt(0, 0.5f, -0.866f));

    // A rise of 0.3 is inside the tolerance of 0.5, so even after forty steps the camera has not
    // followed it.
    game.Obj("camera").SetAttrib("cyTol", 0.5f);
    game.Obj("runner").SetAttrib("ty", 0.3f);
    game.Step(0.1f, 40);
    EXPECT_THAT(Pose("camera").Position(), IsAt(10, 10, -17.3205f));
}

TEST(CameraFollow, TheFixedFollowKeepsItsDistanceAndSwingsTheShorterWay)
{
    TestScene game(Followed({{"cType", Enum(3)}, {"cAim", ObjectNamed("flag")}}));
    // This follow has no spring: the camera is already in its place on loading, before any step.
    EXPECT_THAT(Pose("camera").Position(), IsAt(10, 0, -20));

    // Facing +x, the place behind is where the heading passes from -180 to 180 degrees.
    game.Obj("runner").SetAttrib("ry", 80.0f);
    game.Step(0.1f, 40);
    game.Obj("runner").SetAttrib("ry", 100.0f);
    for (int frame = 0; frame < 40; ++frame) {
        game.Step(0.05f);
        EXPECT_NEAR((Pose("camera").Position() - Vector3(10, 0, 0)).Length(), 20, 1e-3f);
        // At headings of 80 and 100 degrees the camera is at x = 10 - 20 x cos 10 = -9.7, and
        // between them it passes -10. The shorter way therefore never rises above -9, while the
        // longer one would swing round in front of the runner.
        EXPECT_LT(Pose("camera").Position().x, -9);
    }
    EXPECT_THAT(Pose("camera").Position(), IsAt(10 - 19.6962f, 0, 3.473f));

    game.Obj("camera").SetAttrib_Bool("cUseAim", true);
    game.Step();
    // The flag is at the origin, so the axis is the camera's own position (-9.696, 0, 3.473)
    // divided by its length of 10.3.
    EXPECT_THAT(Pose("camera").Axis(2), IsAt(-0.9414f, 0, 0.3372f));
}

TEST(CameraFollow, TheDeadZoneSwallowsSmallMovesAndShortensLargeOnes)
{
    TestScene game(Followed({{"cType", Enum(3)}, {"cyTol", 0.5f}}));
    game.Step();
    EXPECT_THAT(Pose("camera").Position(), IsAt(10, 0, -20));

    // Camera and look point each start from where they were, so they rise together and look level.
    for (const auto& [height, expected] : {std::pair{0.3f, 0.0f}, {0.8f, 0.3f}, {0.8f, 0.3f}, {1.5f, 1.0f}}) {
        game.Obj("runner").SetAttrib("ty", height);
        game.Step();
        EXPECT_THAT(Pose("camera").Position(), IsAt(10, expected, -20)) << height;
        EXPECT_THAT(Pose("camera").Axis(2), IsAt(0, 0, -1)) << height;
    }
}

TEST(CameraFollow, WhatDoesNotMoveIsNotMovedByTheDeadZone)
{
    // A negative tolerance pushes a move further, but there has to be a move.
    TestScene game(Followed({{"cType", Enum(3)}, {"cyTol", -0.5f}}));
    // Taking away -0.5 adds 0.5, so a still target treated as a move of 0 would push the camera
    // further with each of the three steps.
    game.Step(0.1f, 3);
    EXPECT_THAT(Pose("camera").Position(), IsAt(10, 0, -20));
}

TEST(CameraFollow, SmoothingMovesTheLookAxisAShareOfTheWayAndLessThanAThousandthSnapsIt)
{
    Scene scene = Followed({{"cType", Enum(3)}, {"cAim", ObjectNamed("flag")}});
    scene.Add("mark").At(30, 0, -20);
    TestScene game(scene);
    // The aim is not in use yet, so this step settles the axis on the runner and gives the
    // smoothing a known start.
    game.Step();
    EXPECT_THAT(Pose("camera").Axis(2), IsAt(0, 0, -1));

    // The look vector is (-20, 0, 0): a tenth of the way from (0, 0, -1) is (-2, 0, -0.9), then normalised.
    game.Obj("camera").SetAttrib("cAim", &game.Obj("mark"));
    game.Obj("camera").SetAttrib_Bool("cUseAim", true);
    game.Obj("camera").SetAttrib("cSmooth", 1.0f);
    game.Step(0.5f);
    EXPECT_THAT(Pose("camera").Position(), IsAt(10, 0, -20));
    // The look vector goes in with its full length of 20 and is normalised only after the mix. A
    // tenth of the way thus turns the camera by about 66 degrees and not by 9.
    EXPECT_THAT(Pose("camera").Axis(2), IsAt(-0.9119f, 0, -0.4104f));

    game.Obj("camera").SetAttrib("cSmooth", 0.0009f);
    game.Step(0.5f);
    EXPECT_THAT(Pose("camera").Axis(2), IsAt(-1, 0, 0));
}

TEST(CameraFollow, ATargetWithAParentTakesItsHeadingFromTheParent)
{
    Scene scene("World_Test");
    // The turns of 90 and -90 cancel, so the runner itself faces +z in the world. Following its
    // own heading would put the camera at (10, 0, -20) instead of (-10, 0, 0).
    scene.Add("carrier").At(10, 0, 0).Set("ry", 90.0f).Add("runner").At(0, 0, 0).Set("ry", -90.0f);
    scene.Add("camera")
        .At(0, 0, 0)
        .With("Camera", {{"cTarg", ObjectNamed("runner")}, {"cFollow", 20.0f}})
        .Set("cType", Enum(3));
    TestScene game(scene);
    game.Step();
    EXPECT_THAT(Pose("runner").Axis(2), IsAt(0, 0, 1));
    EXPECT_THAT(Pose("camera").Position(), IsAt(-10, 0, 0)) << "behind the carrier, which faces +x";
}

TEST(Patches, ThePatchRunsBackwardsThroughItsPointsAndPrintsThem)
{
    std::array<Vector3, 16> dome;
    // x is the row and y the column of a point, so a position shows which points it came from.
    // Only point 5 is lifted.
    for (int i = 0; i < 16; ++i)
        dome[i] = {static_cast<float>(i / 4), static_cast<float>(i % 4), i == 5 ? 64.0f : 0.0f};
    Scene scene("World_Test");
    scene.Add("dome").At(0, 0, 0).With("BSplinePatch").CustomBlock("BSplinePatch", disc::PatchBlock(dome));
    TestScene game(scene);

    const GFn_BSPatch view(game.Obj("dome"));
    // Read forwards, (0, 1) would be the corner with x = 0 and y = 3; backwards it is the opposite
    // one.
    EXPECT_THAT(view.Data().patch.PositionAt({0, 1}), IsAt(3, 0, 0));
    // In the middle a cubic gives its second point a weight of 3/8, so the lifted point adds 3/8 x
    // 3/8 x 64 = 9.
    EXPECT_THAT(view.Data().patch.PositionAt({0.5f, 0.5f}), IsAt(1.5f, 1.5f, 9));

    testing::internal::CaptureStdout();
    GBSPatch::m_callbacks.HandleCustomTag(view.Object(), view.DataSet(), {.printTo = stdout});
    // BB is the second row and second column, which is point 5, and the last number is its weight
    // of 1. The output runs on with BC, so the line ends after one point.
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("\tBB: 1.00 1.00 64.00 1.00\n\tBC: "));
}

TEST(Patches, DrawInTheWorldAndOnTheInterface)
{
    using disc::Image;
    const Image sheet = {{Color::Red, Color::Green}, {Color::Blue, Color::Yellow}};
    // Each colour fills a block of 8 x 8 pixels, so a probe well inside a quarter is not mixed
    // with its neighbours.
    Image large(16, 16);
    for (int i = 0; i < 256; ++i)
        large.At(i % 16, i / 16) = sheet.Sample(i % 16 / 8, i / 128);
    TestStage stage;
    stage.LoadModels({{"none", {{disc::Mesh::Box({1, 1, 1}), "sheet"}}}}, {disc::EncodeTexture("sheet", large)});

    Scene scene("World_Test");
    TestStage::AddCamera(scene);
    scene.Add("sail").At(0, 0, 0).With("BSplinePatch", {{"ptex", "sheet"}, {"divs", 5}}).Set("sx", 2.0f);
    scene.Add("flag").At(100, 100).With("BSplinePatch2D", {{"ptex2D", "sheet"}, {"spfrmw", 0.5f}, {"spfrmh", 0.5f}});
    stage.Load(scene);

    host::Picture picture = stage.Shoot();
    // 5 x 5 cells of two triangles with three vertices each are 150.
    EXPECT_EQ(GFn_BSPatch(stage.Obj("sail")).Data().mesh.getNumberOfVertices(), 150);
    EXPECT_TRUE(IsNearRgb(picture.At(320 + 50, 264 + 20), {255, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(320 - 50, 264 - 20), {255, 255, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(320 + 65, 264), {0, 0, 0}));
    EXPECT_TRUE(IsNearRgb(picture.At(100, 100), {255, 0, 0}));

    // A change of frame marks nothing: the flag stays set from the start, so every draw builds the mesh again.
    const GFn_BSPatch2D flag(stage.Obj("flag"));
    // With frames of half the width and half the height, frame 2 is the lower left quarter, blue,
    // and frame 3 the lower right one, yellow.
    stage.Obj("flag").SetAttrib("spcrfrm", 2);
    // The square of this number is 2^60, far more cells than a mesh can hold. The sail is then not
    // drawn, and the rest of the picture has to come out as before.
    stage.Obj("sail").SetAttrib("divs", 1 << 30);
    picture = stage.Shoot();
    EXPECT_TRUE(IsNearRgb(picture.At(100, 100), {0, 0, 255}));
    EXPECT_TRUE(IsNearRgb(picture.At(320 + 50, 264 + 20), {0, 0, 0}));
    EXPECT_TRUE(flag.IsDirty());

    // Only a dirty patch is built again: a clean one is drawn as it was.
    flag.Data().dirty = false;
    stage.Obj("flag").SetAttrib("spcrfrm", 3);
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(100, 100), {0, 0, 255}));
    // Writing the priority marks the patch as dirty, and the frame number written earlier shows
    // only now.
    stage.Obj("flag").SetAttrib("pprior", 2);
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(100, 100), {255, 255, 0}));

    // Frame 2 of a sheet whose frames are twice its width and half its height: row 2, and one frame to a row.
    flag.Data().frameSize.x = 2;
    flag.Data().frame = 2;
    const auto stretched = GBSPatch2D::Projection::Stretched;
    // u is 0.25 x 2 = 0.5, and v starts at row 2 x 0.5 = 1.
    EXPECT_EQ(flag.CalculateUV({0.25f, 0, 0}, {0, 0}, {1, 1}, stretched), Vector2(0.5f, 1));
    // Stretched takes the place between the two corners: (3 - 1) / 4 and (5 - 1) / 8 are both a
    // half. That gives u = 0.5 x 2 = 1 and v = 0.5 x 0.5 + 1 = 1.25.
    EXPECT_EQ(flag.CalculateUV({3, 5, 0}, {1, 1}, {5, 9}, stretched), Vector2(1, 1.25f));
    flag.Data().textureOffset = {0.25f, 0};
    // The flat projection uses the texture's 16 pixels and not the corners, so their equal values
    // do no harm here. u is (4 + 8 + 4) / 16 x 2 = 2, and v is (-8 + 8) / 16 x 0.5 + 1 = 1.
    EXPECT_EQ(flag.CalculateUV({4, -8, 0}, {9, 9}, {9, 9}, GBSPatch2D::Projection{1}), Vector2(2, 1));
}

TEST(Patches, ThePatchesPassOnTheirAlphaAsItIsAndLookUpAnEmptyName)
{
    TestStage stage;
    stage.data.Write("textures/.tga", disc::WriteTarga(disc::Image(4, 4, Color::Red)));
    Scene scene("World_Test");
    TestStage::AddCamera(scene);
    // An alpha of 2 becomes 2 x 255 = 510, or 0x1FE. The low byte keeps FE and the 1 is carried
    // into the blue, which turns 0x80 into 0x81. The alpha of 0 in pcolor has no say.
    scene.Add("sail").At(0, 0, 0).With("BSplinePatch",
                                       {{"pcolor", disc::scene::Rgba(0x40, 0x60, 0x80, 0)}, {"palpha", 2.0f}});
    scene.Add("flag").At(100, 100).With("BSplinePatch2D", {{"ptex2D", "none"}});
    stage.Load(scene);
    stage.Obj("flag").SetAttrib("ptex2D", "");
    const host::Picture picture = stage.Shoot();

    // An alpha above 1 spills into the blue.
    EXPECT_EQ(GFn_BSPatch(stage.Obj("sail")).Data().mesh.getMeshSpec().color.Packed(), 0x406081feu);
    EXPECT_TRUE(IsNearRgb(picture.At(100, 100), {255, 0, 0}));
}

TEST(Patches, AFlatTextureAddsHalfItsSizeAndThenItsOffset)
{
    // (p + 0.5 size + size offset) / size, in that order: adding 0.5 and the offset first rounds the other way.
    TestStage stage;
    stage.data.Write("textures/dot.tga", disc::WriteTarga(disc::Image(1, 1, Color::Red)));
    Scene scene("World_Test");
    TestStage::AddCamera(scene);
    scene.Add("flag").At(100, 100).With("BSplinePatch2D", {{"ptex2D", "dot"}, {"sphtxof", 0.7f}});
    stage.Load(scene);
    const GFn_BSPatch2D flag(stage.Obj("flag"));
    // The texture is one pixel wide, so the sum is 0.1 + 0.5 + 0.7 over 1. The literal is in hex
    // because the test is about the last bit of 1.3.
    EXPECT_EQ(flag.CalculateUV({0.1f, 0, 0}, {}, {}, GBSPatch2D::Projection{1}).x, 0x1.4cccccp+0f);

    // Without a texture the size is 0, and the patch is drawn in its colour whatever its coordinates.
    stage.Obj("flag").SetAttrib("ptex2D", "none");
    stage.Obj("flag").SetAttrib_Color("pclr2D", Color::Green.Packed());
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(100, 100), {0, 255, 0}));
    const Vector2 uv = flag.CalculateUV({0.1f, 0, 0}, {}, {}, GBSPatch2D::Projection{1});
    // In x 0.1 is divided by 0, which is infinite; in y it is 0 / 0, which is not a number. Code
    // that uses the result has to put up with both.
    EXPECT_EQ(uv.x, INFINITY);
    EXPECT_TRUE(std::isnan(uv.y));
}

TEST(Patches, AnInterfacePatchAnswersFromItsRecord)
{
    Scene scene("World_Test");
    scene.Add("flag").At(100, 100).With("BSplinePatch2D", {{"divs2D", 2}, {"pprior", 7}, {"palph2D", 0.5f}});
    TestScene game(scene);
    const GFn_BSPatch2D flag(game.Obj("flag"));

    // Without points of its own a patch is a square of 64 about its object, from the upper left
    // corner to the lower right one.
    EXPECT_EQ(flag.GetPatch().points[0], Vector(-32, 32, 0, 1));
    EXPECT_EQ(flag.GetPatch().points[15], Vector(32, -32, 0, 1));
    EXPECT_EQ(flag.GetMesh(), &flag.Data().mesh);
    EXPECT_EQ(flag.GetNumDivs(), 2);
    EXPECT_EQ(flag.GetPriority(), 7);
    EXPECT_EQ(GBSPatch2D::m_callbacks.GetPriority(), 1) << "the type's own";
    EXPECT_EQ(flag.GetProjectionMode(), GBSPatch2D::Projection::Stretched);
    EXPECT_EQ(flag.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(flag.GetAlpha(), 0.5f);
    EXPECT_TRUE(flag.IsDirty());
    // With no texture the ids are -1 and the sizes 0, so a caller should test the id before it
    // divides by a size.
    EXPECT_EQ(flag.GetTextureID(), -1);
    EXPECT_EQ(flag.GetTextureSetID(), -1);
    EXPECT_EQ(flag.GetTextureWidth(), 0);
    EXPECT_EQ(flag.GetTextureHeight(), 0);

    // The flag is still set from the start, so it has to be cleared by hand; otherwise the check
    // below would hold without any change.
    flag.Data().dirty = false;
    game.Obj("flag").SetAttrib("pprojec", 1);
    game.Step();
    EXPECT_TRUE(flag.IsDirty()) << "a change of projection";
}

TEST(Patches, AnInterfacePatchGoesOnlyIntoTheFramesFirstList)
{
    // The camera that draws into a texture takes the frame's first list, and the usual one the second. Both show the
    // interface, which would then hold the half transparent patch twice.
    Scene scene("World_Test");
    TestStage::AddCamera(scene);
    scene.Add("mirror").At(0, 0, 32).With("Camera", {{"cBType", GCameraBuffer::Texture2}});
    scene.Add("flag").At(100, 100).With("BSplinePatch2D", {{"palph2D", 0.5f}});
    TestStage stage;
    stage.Load(scene);
    // Half of white over black is 128. Drawn twice, the patch would cover half of the rest as well
    // and come out near 191.
    EXPECT_TRUE(IsNearRgb(stage.Shoot().At(100, 100), {128, 128, 128}));
}

}  // namespace
