/*
 * Checks the 2D transform and the anchor point that pins an object to the screen. Each test builds
 * a small scene, loads it and compares what the function sets report with numbers worked out
 * beforehand. Values written with SetAttrib wait for game.Step, while setters such as SetScale
 * work on the object directly. A matrix is three rows: two axes, then the position.
 */
#include "engine/core/transform/G2DTransform.h"

#include "engine/core/transform/GAnchorPoint.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestScene.h"

#include <cmath>

namespace {

using namespace disc::scene;

GFn_2DTransform TransformOf(std::string_view name)
{
    return GFn_2DTransform(TestScene::Obj(name));
}

TEST(Transform2D, ChildrenGetTheTurnAndTheOffsetButNotTheScale)
{
    Scene scene("World_Test");
    Object& panel = scene.Add("panel").At(100, 50).Set({{"2Drot", 90.0f}, {"2Dsx", 2.0f}, {"2Dsy", 3.0f}});
    panel.Offset2D({1, 0, 0, 0, 1, 0, 5, 7, 1}).Add("group").Add("label").At(10, 0);
    scene.Add("copy").At(0, 0);
    TestScene game(scene);

    const Matrix3 drawn = TransformOf("panel").GetOrientation_Final(GSpace::World, GScale::Apply);
    EXPECT_THAT(drawn[0], IsAt(0, -2, 0));
    EXPECT_THAT(drawn[1], IsAt(3, 0, 0));
    // The offset 5, 7 is turned by 90 degrees into 7, -5 and added to 100, 50. The scale factors
    // stretch the two rows above but not the offset, which would otherwise end at 121, 40.
    EXPECT_THAT(drawn[2], IsAt(107, 45, 1));
    const Matrix3& label = TransformOf("label").GetOrientation(GSpace::World);
    EXPECT_THAT(label[0], IsAt(0, -1, 0));
    EXPECT_THAT(label[2], IsAt(107, 35, 1));

    TransformOf("panel").SetPos({0, 0});
    // An infinite angle counts as no turn, so after the step the label stands at the offset 5, 7
    // plus its own 10, 0.
    game.Obj("panel").SetAttrib("2Drot", INFINITY);
    EXPECT_THAT(label[2], IsAt(107, 35, 1));
    game.Step();
    EXPECT_THAT(label[2], IsAt(15, 7, 1));

    TransformOf("panel").HandleCustomTag({.copyTo = &game.Obj("copy")});
    EXPECT_THAT(TransformOf("copy").GetOrientation_Final()[2], IsAt(5, 7, 1));
}

TEST(Transform2D, AMatrixThatWasSetLastsUntilThePoseChanges)
{
    Scene scene("World_Test");
    scene.Add("a").At(0, 0);
    TestScene game(scene);
    GFn_2DTransform transform = TransformOf("a");
    const Matrix3 turned{{{0, 1, 0}, {-1, 0, 0}, {8, 9, 1}}};
    const Matrix3 upright{{{1, 0, 0}, {0, 1, 0}, {8, 9, 1}}};

    transform.SetOrientation(turned);
    for (const auto& [given, clamped] : {std::pair{1000, 980}, {-3, 0}, {979, 979}}) {
        game.Obj("a").SetAttrib("2DPri", given);
        game.Step();
        EXPECT_EQ(transform.getPriority(), clamped);
    }
    EXPECT_EQ(transform.GetOrientation(GSpace::World), turned);

    // A change of scale makes the matrix be built again from the pose. SetOrientation had put 8, 9
    // into the pose but not the turn, so the axes come back upright.
    game.Obj("a").SetAttrib("2Dsx", 2.0f);
    game.Step();
    EXPECT_EQ(transform.GetOrientation(GSpace::World), upright);

    transform.SetOrientation(turned);
    transform.SetScale({4, 5});
    EXPECT_EQ(transform.GetOrientation(GSpace::Local), upright);
}

TEST(Transform2D, ItsSetAndThoseOfTheTransformShapeAndTableAreMarkedRegisteredAndNoOthers)
{
    Scene scene("World_Test");
    scene.Add("pin").With("AnchorPoint").At(0, 0);
    scene.Add("box").With("Transform").With("QuadShape").With("Table").With("Camera");
    TestScene game(scene);
    GObject& pin = game.Obj("pin");
    GObject& box = game.Obj("box");
    const struct {
        GObject& object;
        GSetType type;
        uint32_t flags;
    } cases[] = {
        {pin, GSetType::Transform2D, kDataSetRegistered}, {pin, GSetType::AnchorPoint, 0},
        {box, GSetType::Transform, kDataSetRegistered},   {box, GSetType::QuadShape, kDataSetRegistered},
        {box, GSetType::Table, kDataSetRegistered},       {box, GSetType::Camera, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.object.GetDataSet(c.type)->flags, c.flags) << static_cast<int>(c.type);
}

TEST(AnchorPoint, PinsItsObjectToTheScreen)
{
    Scene scene("World_Test");
    scene.Add("pin").With("AnchorPoint").At(0, 0);
    scene.Add("loose").With("AnchorPoint", {{"apntloc", GAnchorLocation::Center}});
    TestScene game(scene);
    GObject& pin = game.Obj("pin");
    GFn_AnchorPoint(pin).Data().screen = {800, 600};

    // The first and the last lie outside the table, and leave the object where it is put.
    const Vector2 expected[] = {{7, 0},     {0, 0},   {800, 0},   {0, 600},   {800, 600}, {0, 300},
                                {800, 300}, {400, 0}, {400, 600}, {400, 300}, {7, 300}};
    // The index is shifted by one because location starts at -1. For 9 just x is put back to 7, so
    // y is still the 300 that location 8 left.
    for (int32_t location = -1; location <= 9; ++location) {
        pin.SetAttrib_Enum("apntloc", location);
        pin.SetAttrib("2Dtx", 7.0f);
        game.Step();
        EXPECT_EQ(TransformOf("pin").GetPos(), expected[location + 1]) << location;
    }
    // This object was given no position, yet the update has taken the change of its location.
    EXPECT_FALSE(game.Obj("loose").GetAttribute("apntloc")->TakeChanged());
}

}  // namespace
