/*
 * Tests objects as a tree: their built-in members, changes of parent, and the update and render
 * walks. Poses are checked by reparenting objects and comparing local attributes with world
 * positions. The walk tests share a fixed tree of probes that log the name of their object when
 * visited, so one string shows both which objects were reached and in what order. An object can
 * also hang on another through "objPrnt", which overrides its parent in the tree without replacing
 * it.
 */
#include "engine/core/GObject.h"

#include "engine/core/transform/G2DTransform.h"
#include "engine/core/transform/GTransform.h"
#include "engine/services/render/IRenderingList.h"
#include "tests/engine/core/ProbeSet.h"

#include <gtest/gtest.h>

namespace {

GObject* const kNobody = nullptr;

GObject& AddAt(std::string_view name, float x, GObject* parent = nullptr)
{
    GObject& object = TestEngine::Add(name, {GSetType::Transform}, parent);
    object.SetAttrib("tx", x);
    return object;
}

void ExpectWorldPos(GObject& object, float x, float y)
{
    const Vector3 position = GFn_Transform(object).GetWorldPos();
    EXPECT_NEAR(position.x, x, 1e-4f) << object.GetName();
    EXPECT_NEAR(position.y, y, 1e-4f) << object.GetName();
}

// Saves list the attributes in this order, and the walks find the behaviours by their places.
TEST(Objects, StartWithTheirBuiltInMembersInOrder)
{
    TestEngine engine;
    GObject& object = engine.Add("object");
    const std::pair<const char*, GAttributeType> attributes[] = {{"objActv", GAttributeType::BoolField},
                                                                 {"objID", GAttributeType::IntField},
                                                                 {"objPrnt", GAttributeType::ObjectField},
                                                                 {"objSky", GAttributeType::BoolField}};
    int32_t position = 0;
    for (const GAttribute& attribute : object.GetAttribList()) {
        EXPECT_STREQ(attribute.name, attributes[position].first);
        EXPECT_EQ(attribute.value.GetType(), attributes[position++].second) << attribute.name;
        EXPECT_STREQ(attribute.setName, "ObjectProps");
    }
    // Catches a missing attribute, which the loop alone would not notice.
    EXPECT_EQ(position, 4);

    const char* behaviors[] = {"always", "onLoad", "onUnld"};
    position = 0;
    for (const GBehavior& behavior : object.GetBehaviors())
        EXPECT_STREQ(behavior.name, behaviors[position++]);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(object.GetAttributeVal_Int("objActv"), 1);
    EXPECT_EQ(object.GetAttributeVal_Int("objID"), 0);
}

TEST(Hierarchy, ReparentingKeepsTheWorldPoseOrTheLocalOne)
{
    TestEngine engine;
    GObject& turned = AddAt("turned", 10.0f);
    turned.SetAttrib("rz", 90.0f);
    // Has no transform of its own, so the poses of its children must be worked out against turned.
    GObject& plain = engine.Add("plain", {}, &turned);
    GObject& first = AddAt("first", 13.0f);
    GObject& second = AddAt("second", 13.0f);
    engine.Step();

    // Keeps the world pose: 3 to the right of turned, which is rotated by 90 degrees, becomes a
    // local y of -3.
    first.AddParent(plain);
    // Keeps the local pose: 13 along x turns into 13 along y from turned's x of 10. With ty raised
    // to 1 the object ends up at (10, 14).
    plain.AddChild(second, GKeepPose::Local);
    turned.SetAttrib("ty", 1.0f);
    engine.Step();

    EXPECT_NEAR(first.GetAttributeVal_Float("ty"), -3.0f, 1e-4f);
    ExpectWorldPos(first, 13.0f, 1.0f);
    ExpectWorldPos(second, 10.0f, 14.0f);
    // Only turned is left under the root; the other two have moved below plain.
    EXPECT_EQ(g_pWorldRoot->GetRootObject()->GetChildren().GetCount(), 1);
    EXPECT_TRUE(first.InZone(&turned));
    EXPECT_FALSE(first.InZone(&first));
}

TEST(Hierarchy, ReparentingKeepsTheScreenPose)
{
    TestEngine engine;
    GObject& panel = engine.Add("panel", {GSetType::Transform2D});
    GObject& icon = engine.Add("icon", {GSetType::Transform2D});
    panel.SetAttrib("2Dtx", 100.0f);
    icon.SetAttrib("2Dtx", 130.0f);
    engine.Step();

    icon.AddParent(panel);
    EXPECT_FLOAT_EQ(icon.GetAttributeVal_Float("2Dtx"), 30.0f);
}

TEST(Hierarchy, AnOverrideParentCarriesTheObjectUntilItIsCleared)
{
    TestEngine engine;
    GObject& parent = AddAt("parent", 100.0f);
    GObject& object = AddAt("object", 1.0f, &parent);
    GObject& first = AddAt("first", 10.0f);
    GObject& second = AddAt("second", 20.0f);
    engine.Step();

    // The object stands at 101 in the world and stays there through both changes, so its offset to
    // second is 81. Moving second to 25 then gives 106.
    object.SetAttrib("objPrnt", &first);
    object.SetAttrib("objPrnt", &second);
    EXPECT_EQ(object.GetParent(), &second);
    // With true the override is passed over and the parent in the tree is returned.
    EXPECT_EQ(object.GetParent(true), &parent);
    EXPECT_TRUE(first.GetAttached().IsEmpty());
    second.SetAttrib("tx", 25.0f);
    engine.Step();
    ExpectWorldPos(object, 106.0f, 0.0f);

    // The world matrix becomes the local one, so the parent's pose is added to it.
    object.SetAttrib("objPrnt", kNobody);
    ExpectWorldPos(object, 206.0f, 0.0f);
    EXPECT_TRUE(second.GetAttached().IsEmpty());
}

TEST(Hierarchy, NoObjectBecomesItsOwnAncestor)
{
    TestEngine engine;
    GObject& top = engine.Add("top");
    GObject& below = engine.Add("below", {}, &top);
    GObject& carried = engine.Add("carried");
    carried.SetAttrib("objPrnt", &below);

    // Each candidate is tried through AddParent, through SetAttrib and by assigning to the
    // attribute itself. The carried object counts as a descendant although only its override leads
    // to top.
    for (GObject* descendant : {&top, &below, &carried}) {
        EXPECT_FALSE(top.AddParent(*descendant));
        top.SetAttrib("objPrnt", descendant);
        *top.GetAttribute("objPrnt") = GVariant::Object(descendant);
        EXPECT_EQ(top.GetParent(), g_pWorldRoot->GetRootObject());
    }
}

class Walks : public testing::Test {
protected:
    std::string Update()
    {
        engine.Step();
        return engine.TakeLog();
    }

    std::string Render(GObject* from = nullptr, int32_t pass = 0, bool forceSky = false)
    {
        IRenderingList list;
        const GFrustum frustum;
        if (from)
            from->Render(list, frustum, pass, forceSky);
        else
            g_pWorldRoot->Render(list, frustum, pass);
        return engine.TakeLog();
    }

    // Comes first because the objects below are created through it. The order of their creation is
    // the order in which the walks visit them.
    ProbeEngine engine;
    GObject& a = engine.Add("a", {kProbe});
    GObject& a1 = engine.Add("a1", {kProbe}, &a);
    GObject& a2 = engine.Add("a2", {kProbe}, &a);
    GObject& b = engine.Add("b", {kProbe});
    GObject& b1 = engine.Add("b1", {kProbe}, &b);
};

TEST_F(Walks, AnAttachedObjectComesAfterItsHoldersChildren)
{
    EXPECT_EQ(Update(), "a a1 a2 b b1 ");
    a1.SetAttrib("objPrnt", &b);
    EXPECT_EQ(Update(), "a a2 b b1 a1 ");
    EXPECT_EQ(Render(), "a a2 b b1 a1 ");
    // Attached to its own parent, a1 is visited once, but among the attached objects and therefore
    // after a2.
    a1.SetAttrib("objPrnt", &a);
    EXPECT_EQ(Update(), "a a2 a1 b b1 ");
}

TEST_F(Walks, AnObjectUpdatesOnceForEachTime)
{
    b.Update(0.0f, {5.0, 0});
    // The time is the same, so b and b1 are passed over and only a's branch is updated.
    g_pWorldRoot->Update(0.0f, {5.0, 0});
    EXPECT_EQ(engine.TakeLog(), "b b1 a a1 a2 ");
    // A different second number alone makes it a new time.
    b.Update(0.0f, {5.0, 1});
    EXPECT_EQ(engine.TakeLog(), "b b1 ");
}

TEST_F(Walks, InactiveHiddenAndSkyObjectsTakeTheirSubtreesWithThem)
{
    a.SetAttrib_Bool("objActv", 0);
    // Hiding stops the drawing but not the updates, whereas the inactive a is left out of both.
    b.SetFlag(GObjectFlag::Hidden, true);
    EXPECT_EQ(Update(), "b b1 ");
    EXPECT_EQ(Render(), "");

    b.SetFlag(GObjectFlag::Hidden, false);
    b.SetAttrib_Bool("objSky", 1);
    EXPECT_EQ(Render(), "");
    // A sky object is drawn in pass 1 instead of pass 0 and takes b1 with it, which has no such
    // flag. Forcing the sky draws both in pass 0 too.
    EXPECT_EQ(Render(nullptr, 1), "b b1 ");
    EXPECT_EQ(Render(&b, 0, true), "b b1 ");
}

TEST_F(Walks, ACallbackMayRemoveObjectsThatAreStillDue)
{
    engine.onUpdate = [this](GObject& object) {
        if (&object == &a1)
            engine.Remove(a2);
        // Removes the parent whose children are being walked, so b2, which would come next, is not
        // reached.
        if (&object == &b1)
            engine.Remove(b);
    };
    engine.Add("b2", {kProbe}, &b);
    EXPECT_EQ(Update(), "a a1 b b1 ");
}

TEST_F(Walks, WorkOnAnObjectEndsWhenItIsRemovedEvenIfItsSlotIsTakenAgain)
{
    a.AddDataSet(kProbe);
    engine.onUpdate = [this](GObject& object) {
        // Compares names because the successor gets the address of a; a comparison of addresses
        // would match it as well.
        if (object.GetName() != std::string("a"))
            return;
        engine.Remove(a, GOrphans::Remove);
        GObject& successor = engine.Add("new", {kProbe, kProbe}, &b);
        EXPECT_EQ(&successor, &a);
    };
    // The second probe of a is not run after the removal, nor is the successor updated in its
    // place. It gets its turn under b, once for each of its two probes.
    EXPECT_EQ(Update(), "a b b1 new new ");
}

TEST_F(Walks, AnObjectWhoseLinkWasDroppedIsDrawnUnderItsHolderOneLastTime)
{
    GObject& visitor = engine.Add("visitor", {kProbe}, g_pGlobalRoot->GetRootObject());
    visitor.SetAttrib("objPrnt", &b1);
    // Drops the link between the two scopes. The next drawing of b1 still includes the visitor,
    // the one after it does not.
    g_pWorldRoot->CleanObjectDependencies();
    EXPECT_EQ(Render(&b1), "b1 visitor ");
    EXPECT_EQ(Render(&b1), "b1 ");
}

TEST_F(Walks, StopAt256Levels)
{
    GObject* last = &b1;
    // The root, b and b1 are the first three levels, so deep0 is the fourth and deep252 the 256th,
    // where both walks end.
    for (int i = 0; i < 600; ++i)
        last = &engine.Add("deep" + std::to_string(i), {kProbe}, last);
    EXPECT_TRUE(Update().ends_with(" deep252 "));
    EXPECT_TRUE(Render().ends_with(" deep252 "));
}

}  // namespace
