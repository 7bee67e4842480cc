/*
 * Builds trees over a box of known size and checks how they are divided, which members count as
 * neighbours and what a ray finds. Members are fitted as spheres and entered in the leaves they
 * touch, and both the neighbour lists and the ray search work by leaf, not by the spheres
 * themselves. Each build has an ID of its own, which a member compares with the one it was bound
 * to.
 */
#include "engine/services/scene/GOcttree.h"

#include "platform/util/math/Ray.h"
#include "tests/support/engine/TestEngine.h"

#include <gmock/gmock.h>

#include <list>

namespace {

using enum GOcttree::Kind;
using testing::ElementsAre;
using testing::IsEmpty;

int CountLeaves(const SOctNode& node)
{
    int count = node.children.empty();
    for (const SOctNode& child : node.children)
        count += CountLeaves(child);
    return count;
}

std::vector<GObject*> NeighboursOf(GOcttree_Helper& member)
{
    member.BuildUniqueList();
    std::vector<GObject*> neighbours;
    for (GObject* object : member.GetNeighbours())
        neighbours.push_back(object);
    return neighbours;
}

TEST(Octree, SplitsWhileEveryHalfSizeExceedsTheMinimum)
{
    const TestApp app;
    // A quadtree leaves the height whole but still tests it: half of 101 is above 50, half of 100
    // is not. 9000 stops at the depth limit of 4, giving 4^4 leaves; 400 stops after two splits,
    // at 100, giving 4^2 or 8^2.
    const struct {
        Vector3 size;
        GOcttree::Kind kind;
        int leaves;
    } cases[] = {
        {{9000, 9000, 9000}, Quadtree, 256}, {{9000, 101, 9000}, Quadtree, 256}, {{9000, 100, 9000}, Quadtree, 1},
        {{400, 400, 400}, Quadtree, 16},     {{400, 400, 400}, Octree, 64},
    };
    GOcttree tree;
    EXPECT_FALSE(tree.PointInTree({}));
    for (const auto& c : cases) {
        tree.Init({}, c.size, 4, 50, c.kind);
        EXPECT_EQ(CountLeaves(*tree.GetRoot()), c.leaves) << c.size.x << " by " << c.size.y;
    }

    // The tree is still the last case, the octree. In a child's index, bit 0 picks the upper half
    // in y, bit 1 in z and bit 2 in x.
    const auto& children = tree.GetRoot()->children;
    EXPECT_EQ(children[1].min, Vector3(0, 200, 0));
    EXPECT_EQ(children[2].min, Vector3(0, 0, 200));
    EXPECT_EQ(children[4].max, Vector3(400, 200, 200));
    EXPECT_TRUE(tree.PointInTree({400, 0, 7}));
    EXPECT_FALSE(tree.PointInTree({400.1f, 0, 7}));
}

/// Sixteen columns of 100 by 100.
struct OctreeMembers : testing::Test {
    OctreeMembers() { Build(); }

    void Build() { tree.Init({}, {400, 400, 400}, 4, 50, Quadtree); }

    GOcttree_Helper& Fit(GObject& object, const Vector3& centre, float radius)
    {
        GOcttree_Helper& member = members.emplace_back();
        member.Init();
        member.BindToTree(tree);
        member.FitToTree(&object, {1.0}, centre, radius);
        return member;
    }

    TestEngine engine;
    GOcttree tree;
    // A list, because Fit() hands out references that must outlast later additions.
    std::list<GOcttree_Helper> members;
    GObject& a = TestEngine::Add("a", {GSetType::Transform});
    GObject& b = TestEngine::Add("b", {}, &a);
};

TEST_F(OctreeMembers, AreNeighboursWhileTheyShareALeafOfOneBuild)
{
    GOcttree_Helper& ofA = Fit(a, {50, 0, 50}, 1);
    // The sphere reaches down to x = 100, the very edge of a's column. With a radius of 9.9 it
    // ends at 100.1 and misses.
    GOcttree_Helper& ofB = Fit(b, {110, 0, 50}, 10);
    EXPECT_THAT(NeighboursOf(ofA), ElementsAre(&a, &b)) << "touching is enough";
    EXPECT_FALSE(ofB.NeedsFitting({1.0}));
    EXPECT_TRUE(ofB.NeedsFitting({2.0}));

    ofB.FitToTree(&b, {2.0}, {110, 0, 50}, 9.9f);
    EXPECT_THAT(NeighboursOf(ofA), ElementsAre(&a));
    ofB.FitToTree(&b, {3.0}, {100, 0, 100}, 500);
    EXPECT_THAT(NeighboursOf(ofB), ElementsAre(&a, &b));
    ofB.Destroy(&b);
    EXPECT_THAT(NeighboursOf(ofA), ElementsAre(&a)) << "a tree that no scene has is left as well";

    // Rebuilding gives the tree a new ID, so a member bound to the earlier build has no neighbours
    // until it is bound and fitted again.
    Build();
    EXPECT_NE(ofA.GetID(), tree.GetID());
    EXPECT_THAT(NeighboursOf(ofA), IsEmpty());
    EXPECT_NE(GOcttree_Helper().GetID(), GOcttree().GetID());
}

TEST_F(OctreeMembers, OneStartedAgainIsBoundToNoTreeAndWantsFitting)
{
    GOcttree_Helper& member = Fit(a, {50, 0, 50}, 1);
    member.Destroy(&a);
    member.Init();
    EXPECT_EQ(member.GetID(), GOcttree::kNoBuild);
    EXPECT_TRUE(member.NeedsFitting({0.5}));
    EXPECT_THAT(NeighboursOf(member), IsEmpty());
}

TEST_F(OctreeMembers, AreFoundOnceByARayThatCrossesTheirLeaves)
{
    // Centred on the edge at 100, "a" lies in two columns, so the ray meets it twice but must
    // report it once.
    Fit(a, {100, 0, 50}, 10);
    Fit(b, {350, 0, 50}, 10);
    const auto find = [this](Vector3 from, Vector3 direction, float length, size_t room = 4,
                             GSetType type = GSetType::None, bool useParent = false) {
        Ray ray{};
        ray.origin = {from, 1};
        ray.direction = {direction.Normalized(), 0};
        ray.length = length;
        std::vector<GObject*> found(room);
        int32_t count = 0;
        tree.FindUniqueObjects(ray, found, count, type, useParent);
        found.resize(count);
        return found;
    };

    // The ray ends at x = 300, where b's column begins. That is enough, though the sphere only
    // starts at 340; one unit less misses the leaf.
    EXPECT_THAT(find({-100, 9, 50}, {1, 0, 0}, 400), ElementsAre(&a, &b));
    EXPECT_THAT(find({-100, 9, 50}, {1, 0, 0}, 399), ElementsAre(&a));
    EXPECT_THAT(find({250, 9, 50}, {1, 0, 0}, 900), ElementsAre(&b));
    EXPECT_THAT(find({-100, 9, 50}, {-1, 0, 0}, 900), IsEmpty());
    // The diagonal enters the tree at z = 150 and moves away from the row of columns that holds
    // both objects.
    EXPECT_THAT(find({-100, 9, 50}, {1, 0, 1}, 900), IsEmpty());
    EXPECT_THAT(find({-100, 9, 50}, {1, 0, 0}, 900, 1), ElementsAre(&a));
    EXPECT_THAT(find({-100, 9, 50}, {1, 0, 0}, 900, 4, GSetType::Transform), ElementsAre(&a));
    // With useParent the type is looked for on the parent, yet the child is what gets reported.
    EXPECT_THAT(find({-100, 9, 50}, {1, 0, 0}, 900, 4, GSetType::Transform, true), ElementsAre(&b));
}

}  // namespace
