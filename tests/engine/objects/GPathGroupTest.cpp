/*
 * Checks how a path group reads its nodes and links, how the active flag moves between groups, and
 * how its lists are released. The first test feeds HandleCustomTag bytes written field by field,
 * while the others take their blocks from WritePathGroup and go through a loaded scene.
 */
#include "engine/objects/GPathGroup.h"

#include "disc/formats/geometry/CollisionWriter.h"
#include "engine/objects/view/GCamera.h"
#include "platform/util/ByteReader.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/CardStage.h"
#include "tests/support/engine/TestScene.h"

namespace {

using testing::ElementsAre;

std::vector<int32_t> TargetsOf(const SPathNode& node)
{
    std::vector<int32_t> targets;
    for (const SPathLink& link : std::span(node.links, node.linkCount))
        targets.push_back(link.target);
    return targets;
}

TEST(PathGroup, ReadsABlockLaidOutByHand)
{
    // The block starts with a count, then has 32 bytes a node: 16 for the name, then a value and
    // three floats. After the nodes come the links, for each node a count and that many targets.
    // The second node is written as a bare name, and padding to 68, which is 4 + 2 x 32, fills the
    // rest with zeros.
    disc::ByteWriter out;
    out.U32(2).String("gate").PadTo(20).U32(7).F32(1).F32(2).F32(3).String("well").PadTo(68).U32(10);
    for (const int32_t target : {1, 0, 2, -1, 1, 1, 1, 0, 1, 1})
        out.U32(target);
    out.U32(1).U32(0);

    TestEngine engine;
    GFn_PathGroup group(engine.Add("paths", {GSetType::PathGroup}));
    for (size_t size = 0; size <= out.Size(); ++size) {
        ByteReader in(out.Data().data(), size);
        group.HandleCustomTag({.readFrom = &in});
        EXPECT_EQ(in.Ok(), size == out.Size());
    }

    // Each read started afresh.
    ASSERT_EQ(group.Data().nodes.GetCount(), 2);
    const SPathNode& gate = *group.Data().nodes.GetAt(0);
    EXPECT_STREQ(gate.name, "gate");
    EXPECT_EQ(gate.value, 7);
    EXPECT_EQ(gate.transform, Matrix4::Translation({1, 2, 3}));
    // Of the ten links the first eight are kept. Target 2 becomes -1, since the nodes are just 0
    // and 1. The two surplus targets must still be read past, or the second node would take its
    // count from them.
    EXPECT_THAT(TargetsOf(gate), ElementsAre(1, 0, -1, -1, 1, 1, 1, 0));
    EXPECT_THAT(TargetsOf(*group.Data().nodes.GetAt(1)), ElementsAre(0));
}

TEST(PathGroup, OneAtATimeIsActiveInAllScopes)
{
    disc::scene::Scene scene("World_Test");
    scene.Add("lanes")
        .With("PathGroup")
        .CustomBlock("PathGroup", disc::WritePathGroup({{"a", {}, {1}}, {"b", {4, 5, 6}}}));
    scene.Add("none").With("PathGroup", {{"ptactiv", true}}).CustomBlock("PathGroup", disc::WritePathGroup({}));
    TestScene game(scene);
    game.Add("roads", {GSetType::PathGroup}, g_pGlobalRoot->GetRootObject());
    EXPECT_THAT(GFn_PathGroup(game.Obj("lanes")).Data().nodes.GetAt(1)->transform.Position(), IsAt(4, 5, 6));

    const auto after = [&game](const char* name, int32_t on) {
        game.Obj(name).SetAttrib("ptactiv", on);
        game.Step();
        return std::array{game.Int("roads", "ptactiv"), game.Int("lanes", "ptactiv"), game.Int("none", "ptactiv")};
    };
    // Switching lanes off leaves the active group alone, even though that one has no nodes.
    // Switching a group on puts out the others, in the world and the global scope alike, and
    // switching off the active one activates no other.
    EXPECT_THAT(after("lanes", 0), ElementsAre(0, 0, 1));
    EXPECT_THAT(after("roads", 1), ElementsAre(1, 0, 0));
    EXPECT_THAT(after("lanes", 1), ElementsAre(0, 1, 0));
    EXPECT_THAT(after("lanes", 0), ElementsAre(0, 0, 0));
}

TEST(PathGroup, DrawsNothingAndGivesBackItsLists)
{
    CardStage stage;
    stage.scene.Add("lanes")
        .With("PathGroup")
        .CustomBlock("PathGroup", disc::WritePathGroup({{"a", {}, {1}}, {"b", {4, 5, 6}}, {"c", {}}}));
    stage.Show();
    const GFn_PathGroup group(stage.Obj("lanes"));
    ASSERT_TRUE(GPathGroup::m_callbacks.Render && GPathGroup::m_callbacks.Destroy);
    IRenderingList& list = stage.StartList();
    // Called directly, Render reports success although the picture stays empty.
    EXPECT_TRUE(GPathGroup::m_callbacks.Render(stage.Obj("lanes"), group.DataSet(), list,
                                               GFn_Camera(stage.Obj("camera")).Data().frustum, 0, true));
    list.EndList();
    EXPECT_TRUE(IsNearRgb(CardStage::At(stage.ShootLists(), 0, 0), {0, 0, 0, 0}));

    EXPECT_EQ(group.Data().links.GetMaxCount(), 3) << "an entry for each node";
    // Destroy gives up the lists but leaves the data set itself readable, so their capacities can
    // be looked at afterwards.
    GPathGroup::m_callbacks.Destroy(stage.Obj("lanes"), group.DataSet());
    for (const int32_t capacity :
         {group.Data().nodes.GetMaxCount(), group.Data().links.GetMaxCount(), group.Data().priorityLinks.GetMaxCount()})
        EXPECT_EQ(capacity, 0);
    EXPECT_TRUE(group.Data().nodes.IsEmpty());
}

}  // namespace
