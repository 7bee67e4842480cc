/*
 * Checks how a 3D transform builds matrices from its attributes and passes them on to the objects
 * it carries. Values written with SetAttrib take effect in the next game.Step, while SetPos moves
 * the object at once, together with direct children that have a transform. GetWorldPos leaves out
 * the offset, which GetOrientation_Final includes. Towards the end a type made for the test is
 * registered, so that an object can ride on a named part of another. Rows 0 to 2 of a matrix are
 * the axes and row 3 is the position.
 */
#include "engine/core/transform/GTransform.h"

#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestScene.h"

#include <cmath>

namespace {

using namespace disc::scene;

constexpr std::array<float, 16> kFiveUp = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 5, 0, 1};

GFn_Transform TransformOf(std::string_view name)
{
    return GFn_Transform(TestScene::Obj(name));
}

Vector3 WorldPos(std::string_view name)
{
    return TransformOf(name).GetWorldPos();
}

// With the angles 30, -45, 60 the X axis turns about Z to 0.5, 0.866, 0, then about X to 0.5,
// 0.75, 0.433, and last about Y to 0.0474, 0.75, 0.6597. Another order would give other axes. The
// last case holds that infinite angles, and one of 1e30, count as no turn.
TEST(Transform, AnglesTurnAboutZThenXThenY)
{
    const struct {
        Vector3 angles, x, y, z;
    } cases[] = {
        {{0, 0, 90}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {{90, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 540, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{30, -45, 60}, {0.0474f, 0.75f, 0.6597f}, {-0.7891f, 0.4330f, -0.4356f}, {-0.6124f, -0.5f, 0.6124f}},
        {{INFINITY, 1.0e30f, -INFINITY}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    Scene scene("World_Test");
    scene.Add("a").At(1, 2, 3);
    TestScene game(scene);
    GObject& a = game.Obj("a");
    const Matrix4& local = TransformOf("a").GetOrientation(GSpace::Local);
    for (const auto& c : cases) {
        a.SetAttrib("rx", c.angles.x);
        a.SetAttrib("ry", c.angles.y);
        a.SetAttrib("rz", c.angles.z);
        game.Step();
        EXPECT_THAT(local.Axis(0), IsAt(c.x.x, c.x.y, c.x.z));
        EXPECT_THAT(local.Axis(1), IsAt(c.y.x, c.y.y, c.y.z));
        EXPECT_THAT(local.Axis(2), IsAt(c.z.x, c.z.y, c.z.z));
        EXPECT_EQ(local[3], Vector(1, 2, 3, 1));
    }

    // 3e38 is close to the largest float, so merely doubling it would overflow. The axis must keep
    // unit length, and the attribute keeps the number as written instead of reducing it to one
    // turn.
    a.SetAttrib("ry", 3e38f);
    game.Step();
    EXPECT_NEAR(local.Axis(0).Length(), 1, 1e-5);
    EXPECT_EQ(game.Float("a", "ry"), 3e38f);
    EXPECT_TRUE(a.GetAttribute("ry")->flags & kAttributeAngle);
}

TEST(Transform, SetOrientationRecoversTheAngles)
{
    const struct {
        // In the last case the turn of -90 about X carries the Z axis onto Y. The Z turn of 40 and
        // the Y turn of 30 then add up to 70 about Y, and Z is given as 0.
        Vector3 given, recovered;
    } cases[] = {{{30, -45, 60}, {30, -45, 60}}, {{0, 90, 0}, {0, 90, 0}}, {{-90, 30, 40}, {-90, 70, 0}}};
    for (const auto& c : cases) {
        Scene scene("World_Test");
        scene.Add("model").With("Transform", {{"rx", c.given.x}, {"ry", c.given.y}, {"rz", c.given.z}, {"tx", 7.0f}});
        scene.Add("a").At(0, 0, 0).Add("child").At(0, 0, 0);
        TestScene game(scene);

        TransformOf("a").SetOrientation(TransformOf("model").GetOrientation(GSpace::Local), false);
        EXPECT_THAT(TransformOf("a").Data().angles, IsAt(c.recovered.x, c.recovered.y, c.recovered.z));
        // The recovered angles are stored without leaving the attribute marked as changed. With
        // false passed above, the child is not moved along in the same call, unlike after SetPos.
        EXPECT_FALSE(game.Obj("a").GetAttribute("ry")->TakeChanged());
        EXPECT_THAT(WorldPos("a"), IsAt(7, 0, 0));
        EXPECT_THAT(WorldPos("child"), IsAt(0, 0, 0));
    }
}

TEST(Transform, FollowsTheNearestCarrierWithATransformInTheSameFrame)
{
    Scene scene("World_Test");
    Object& cart = scene.Add("cart").At(10, 0, 0).Set({{"rz", 90.0f}, {"sx", 3.0f}});
    cart.Add("child").At(1, 0, 0);
    cart.Add("group").Add("grandchild").At(0, 2, 0);
    scene.Add("far").At(100, 0, 0).Add("rider").At(0, 0, 4).AttachedTo("cart");
    TestScene game(scene);
    EXPECT_THAT(WorldPos("child"), IsAt(10, 1, 0));

    game.Obj("cart").SetAttrib("tx", 20.0f);
    game.Step();
    // The child's 1, 0, 0 turns into 0, 1, 0 and is not tripled by the cart's sx. The grandchild's
    // 0, 2, 0 turns into -2, 0, 0, straight through the group between them. The rider follows the
    // cart it is attached to and not its parent at 100.
    EXPECT_THAT(WorldPos("child"), IsAt(20, 1, 0));
    EXPECT_THAT(WorldPos("grandchild"), IsAt(18, 0, 0));
    EXPECT_THAT(WorldPos("rider"), IsAt(20, 0, 4));

    const SEngineTime moved = game.Now();
    game.Step();
    EXPECT_EQ(TransformOf("child").GetTimeLastChanged(), moved) << "nothing moved, so nothing is derived again";

    // Only children that have a transform are reached at once. The others catch up in their own update.
    TransformOf("cart").SetPos({30, 0, 0});
    EXPECT_THAT(WorldPos("child"), IsAt(30, 1, 0));
    EXPECT_THAT(WorldPos("grandchild"), IsAt(18, 0, 0));
    EXPECT_THAT(WorldPos("rider"), IsAt(20, 0, 4));
    game.Step();
    EXPECT_THAT(WorldPos("grandchild"), IsAt(28, 0, 0));
    EXPECT_THAT(WorldPos("rider"), IsAt(30, 0, 4));
}

TEST(Transform, TheOffsetIsInTheFinalMatrixItsInverseAndTheChildren)
{
    Scene scene("World_Test");
    Object& a = scene.Add("a").At(10, 0, 0).Set({{"rz", 90.0f}, {"sx", 2.0f}, {"sz", 3.0f}}).Offset(kFiveUp);
    a.Add("child").At(1, 0, 0);
    scene.Add("unmoved").Offset(kFiveUp).Add("unmovedChild").With("Transform");
    scene.Add("copy").With("Transform");
    TestScene game(scene);

    GFn_Transform transform = TransformOf("a");
    const Matrix4 drawn = transform.GetOrientation_Final(GSpace::World, GScale::Apply);
    EXPECT_THAT(transform.GetWorldPos(), IsAt(10, 0, 0));
    // The offset of 5 along Y turns into -5 along X, so the object at 10 is drawn at 5. The
    // direction 1, 1, 1 is first scaled to 2, 1, 3 and then turned to -1, 2, 3.
    EXPECT_THAT(drawn.Position(), IsAt(5, 0, 0));
    EXPECT_THAT(drawn.TransformDirection({1, 1, 1}), IsAt(-1, 2, 3));
    EXPECT_THAT(WorldPos("child"), IsAt(5, 1, 0));

    // Neither has moved, so the child has nothing to catch up with until it is placed.
    GFn_Transform unmoved = TransformOf("unmovedChild");
    game.Step();
    EXPECT_THAT(unmoved.GetWorldPos(), IsAt(0, 0, 0));
    EXPECT_EQ(unmoved.GetTimeLastChanged(), SEngineTime::Never());
    unmoved._UpdateWorldOrientation(false, true);
    EXPECT_THAT(unmoved.GetWorldPos(), IsAt(0, 5, 0));
    EXPECT_EQ(unmoved.GetTimeLastChanged(), game.Now());

    // The inverse undoes the turn and the offset but not the scale, so it takes the child's world
    // position back to its local 1, 0, 0.
    EXPECT_THAT(transform.getInverseTransform().TransformPoint({5, 1, 0}), IsAt(1, 0, 0));
    transform.SetPos({0, 0, 0});
    EXPECT_THAT(transform.getInverseTransform().TransformPoint({-5, 1, 0}), IsAt(1, 0, 0));
    // A zero matrix has no inverse, so the one from before stays in use.
    transform.SetOrientation(Matrix4::MZERO);
    EXPECT_THAT(transform.getInverseTransform().TransformPoint({-5, 1, 0}), IsAt(1, 0, 0));

    transform.HandleCustomTag({.copyTo = &game.Obj("copy")});
    EXPECT_THAT(TransformOf("copy").GetOrientation_Final().Position(), IsAt(0, 5, 0));
}

TEST(Transform, LinkedAxesScaleTogether)
{
    Scene scene("World_Test");
    scene.Add("a").With("Transform", {{"sx", 4.0f}, {"sy", 3.0f}, {"sz", 2.0f}});
    TestScene game(scene);
    GFn_Transform transform = TransformOf("a");
    // Steps after its own write, so a SetAttrib made just before the call falls into the same
    // frame.
    const auto scaleAfter = [&](const char* name, float value) {
        game.Obj("a").SetAttrib(name, value);
        game.Step();
        return transform.GetScale();
    };

    transform.linkAxisScaling(true);
    EXPECT_EQ(transform.GetScale(), Vector3(3, 3, 3));

    // Of the factors written in one frame, the last in the order x, y, z is taken as it was written.
    game.Obj("a").SetAttrib("sx", 9.0f);
    EXPECT_EQ(scaleAfter("sy", 5), Vector3(5, 5, 5));
    game.Obj("a").SetAttrib("sx", 7.0f);
    game.Obj("a").SetAttrib("sy", 8.0f);
    EXPECT_EQ(scaleAfter("sz", 4), Vector3(4, 4, 4));
    // sz is written first here, yet its 2 wins over the 6 written to sx after it: the order of the
    // axes decides, not the order of the writes.
    game.Obj("a").SetAttrib("sz", 2.0f);
    EXPECT_EQ(scaleAfter("sx", 6), Vector3(2, 2, 2));
    transform.linkAxisScaling(false);
    EXPECT_EQ(scaleAfter("sz", 6), Vector3(2, 2, 6));
}

TEST(Transform, BorrowsAxesOnlyUnderAParentThatIsNotDriven)
{
    Scene scene("World_Test");
    Object& source = scene.Add("source").At(50, 0, 0).Set("rz", 90.0f);
    scene.Add("alone").At(1, 0, 0).Set("rotObj", source);
    scene.Add("top").At(0, 0, 7).Add("parent").At(10, 0, 0).Add("child").At(1, 0, 0).Set("rotObj", source);
    TestScene game(scene);
    const Matrix4& child = TransformOf("child").GetOrientation(GSpace::World);
    EXPECT_THAT(TransformOf("alone").GetOrientation(GSpace::World).Axis(0), IsAt(1, 0, 0));
    // The axes come from source, but the position still comes down the chain of parents: 10 + 1
    // along X and 7 along Z. The object without a parent keeps its own axes.
    EXPECT_THAT(child.Axis(0), IsAt(0, 1, 0));
    EXPECT_THAT(child.Position(), IsAt(11, 0, 7));

    game.Step();
    TransformOf("parent").Data().externallyDriven = true;
    TransformOf("parent").SetPos({20, 0, 0});
    EXPECT_THAT(WorldPos("parent"), IsAt(20, 0, 7));
    EXPECT_THAT(child.Position(), IsAt(11, 0, 7));
    game.Step();
    // Once its parent is driven from outside, the child is no longer carried, and its world matrix
    // equals its local one.
    EXPECT_EQ(child, TransformOf("child").GetOrientation(GSpace::Local));
}

// A type with one named part, the tip of an arm that lies along X.
struct GArm : GRecord {
    static constexpr const char* m_cSetName = "Arm";
    static const GDataSetCallbacks m_callbacks;

    float length = 2;
};

using GFn_Arm = GFunctionSetOf<GArm, GSetType{200}, 0>;

// Answers two kinds of request. LookUp turns the name of a part into an index, and false says that
// there is no such part. Other requests bring that index back and get the pose, read from the
// current length, so a change of length moves whatever rides on the tip.
bool GArm_FetchSubObject(GObject& object, GDataSet& set, GSubObjectRequest& request)
{
    constexpr int32_t kTip = 7;
    if (request.mode == GSubObjectRequest::Mode::LookUp) {
        request.index = kTip;
        return request.name == "tip";
    }
    EXPECT_EQ(request.index, kTip);
    *request.pose = Matrix4::Translation({GFn_Arm(object, set).Data().length, 0, 0});
    return true;
}

const GDataSetCallbacks GArm::m_callbacks = {.Register = [](GObject&, GDataSet&) {},
                                             .FetchSubObject = GArm_FetchSubObject};
GPools<GArm, 1> g_arms;
constexpr SRegistered_Set kArmType[] = {SRegistered_Set::Of<GFn_Arm, g_arms>()};

TEST(Transform, RidesOnANamedPartOfItsParentOrGrandparent)
{
    Scene scene("World_Test");
    Object& held = scene.Add("body").At(10, 0, 0).Set("sx", 3.0f).Add("held").At(0, 1, 0);
    held.Add("below").At(0, 0, 1);
    TestScene game(scene);
    // The type is registered and given its pool before the body receives an arm.
    GRegisterTypes(kArmType);
    GCreatePools(kArmType, GScope::World);
    game.Obj("body").AddDataSet(GFn_Arm::m_iType);

    game.Obj("held").SetAttrib("subObj", "Arm*tip");
    EXPECT_TRUE(TransformOf("below").SetSubObjectString("Arm*tip"));
    game.Step();
    // The tip's 2 is stretched by the body's sx of 3, which puts it at 10 + 6. The rider's own 0,
    // 1, 0 is then added.
    EXPECT_THAT(WorldPos("held"), IsAt(16, 1, 0));
    EXPECT_THAT(WorldPos("below"), IsAt(16, 0, 1)) << "the object in between does not count";

    GFn_Arm(game.Obj("body")).Data().length = 4;
    game.Step();
    EXPECT_THAT(WorldPos("held"), IsAt(22, 1, 0));

    const struct {
        const char* name;
        bool hasParts;
    } failures[] = {
        {"Arm", false}, {"arm*tip", false}, {"Transform*tip", false}, {"Arm*a name that is far too long to fit", true}};
    for (const auto& c : failures) {
        // Binding to the tip first shows that a name that fails also undoes the binding that was
        // there. The last name gives true and still leaves the object unbound, so the result does
        // not say whether the part exists. Its text is kept up to 31 characters.
        TransformOf("held").SetSubObjectString("Arm*tip");
        EXPECT_EQ(TransformOf("held").SetSubObjectString(c.name), c.hasParts) << c.name;
        EXPECT_FALSE(TransformOf("held").IsBound()) << c.name;
    }
    EXPECT_STREQ(game.Obj("held").GetAttributeVal_String("subObj"), "Arm*a name that is far too long");

    GReset(GScope::World);
    GDestroyPools(kArmType, GScope::World);
}

}  // namespace
