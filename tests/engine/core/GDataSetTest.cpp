/*
 * Tests how objects own, share and find their data sets, using a probe set whose records live in
 * one pool per scope. Pools and set lists move their contents when they grow, so many tests force
 * a move and then check that views, attributes, sharers and interpolations still reach the right
 * record. Others remove owners and sharers in different orders and check that nothing is left
 * pointing at a freed record. The fixture supplies an engine and an owner with one probe, and
 * helpers to move the pool and to add a sharer.
 */
#include "engine/core/GDataSet.h"

#include "engine/core/GDataSetPool.h"
#include "engine/core/transform/GTransform.h"
#include "engine/script/GInterpolator.h"
#include "tests/engine/core/ProbeSet.h"

#include <gtest/gtest.h>

namespace {

class DataSets : public testing::Test {
protected:
    void MoveThePool()
    {
        // Only the address is compared, never read through. Fillers are added until the owner's
        // record lies elsewhere, which means that the pool has grown and moved; they stay alive
        // afterwards.
        const void* before = owner.GetDataSet(kProbe)->data;
        while (owner.GetDataSet(kProbe)->data == before)
            engine.Add("filler", {kProbe});
    }

    /// An object of another scope that shares the owner's probe, and has other attributes in the probe's places.
    GObject& AddSharer()
    {
        GObject& sharer = engine.Add("sharer", {GSetType::Transform}, g_pGlobalRoot->GetRootObject());
        sharer.AddDataSet_AsReference(*owner.GetDataSet(kProbe));
        return sharer;
    }

    // Has to be declared before the owner, which is created through it.
    ProbeEngine engine;
    GObject& owner = engine.Add("owner", {kProbe});
};

TEST_F(DataSets, AreFoundByTypeAndByExactName)
{
    EXPECT_EQ(owner.GetDataSet("Probe"), owner.GetDataSet(kProbe));
    EXPECT_EQ(owner.GetDataSet("probe"), nullptr);
    // With true as its second argument the call refuses a type that the object already has;
    // without it, two transforms can be added below.
    EXPECT_EQ(owner.AddDataSet(kProbe, true), nullptr);
    for (const int32_t unknown : {-1, 0, 37, 512})
        EXPECT_EQ(owner.AddDataSet(GSetType{unknown}), nullptr);
    EXPECT_FALSE(GFn_Transform(owner));
    EXPECT_FALSE(GFn_Probe(nullptr));

    owner.AddDataSet(GSetType::Transform);
    const GDataSet* newer = owner.AddDataSet(GSetType::Transform);
    EXPECT_EQ(&GFn_Transform(owner).DataSet(), newer);
    // A view binds the newest set of its type, while the lookup by type still gives the earlier
    // one.
    EXPECT_NE(owner.GetDataSet(GSetType::Transform), newer);
}

TEST_F(DataSets, ThePoolGivesTheLowestFreeNodeAndFollowsTheSetThatLastClaimedIt)
{
    const auto allocate = g_pGlobalRoot->GetRegisteredSet(kProbe)->allocator;
    auto& pool = g_probes[GScope::Global];
    // These records belong to no object's list, so the test sees directly which of them the
    // allocator updates.
    GDataSet a{.owner = &owner}, b = a, c = a, d = a, e = a, f = a;
    EXPECT_FALSE(allocate(GScope::Global, a, GPoolOp::Create).Moved());
    EXPECT_FALSE(allocate(GScope::Global, b, GPoolOp::Create).Moved());
    // Two records fit and the third makes the pool grow to four. The pointer in a is updated as
    // well, so it equals the new address of node 0.
    EXPECT_TRUE(allocate(GScope::Global, c, GPoolOp::Create).Moved());
    EXPECT_EQ(pool.GetMaxCount(), 4);
    EXPECT_EQ(a.data, pool.GetAt(0));
    EXPECT_EQ(c.data, pool.GetAt(2));

    // Twice, and a record of the World's pool: only the first does anything.
    for (GDataSet* set : {&a, &a, owner.GetDataSet(kProbe)})
        allocate(GScope::Global, *set, GPoolOp::Release);
    // Three were created and one release counted, which leaves b and c. The owner's own probe
    // stays in the World's pool.
    EXPECT_EQ(pool.GetCount(), 2);
    EXPECT_EQ(g_probes[GScope::World].GetCount(), 1);

    allocate(GScope::Global, d, GPoolOp::Create);
    EXPECT_EQ(d.data, pool.GetAt(0));
    // Repointing hands node 0 from d to this copy. Later e fills the fourth node and f forces a
    // move: the copy follows it, while d keeps the old address.
    GDataSet moved = d;
    allocate(GScope::Global, moved, GPoolOp::Repoint);
    const void* before = d.data;
    allocate(GScope::Global, e, GPoolOp::Create);
    ASSERT_TRUE(allocate(GScope::Global, f, GPoolOp::Create).Moved());
    EXPECT_EQ(moved.data, pool.GetAt(0));
    EXPECT_EQ(d.data, before);

    for (GDataSet* set : {&moved, &b, &c, &e, &f})
        allocate(GScope::Global, *set, GPoolOp::Release);
    EXPECT_TRUE(pool.IsEmpty());
}

// A set's place has to fit the signed byte in which the object keeps its Transform's and its Volume's.
TEST_F(DataSets, AnObjectHoldsAtMost127Sets)
{
    GObject& crowded = engine.Add("crowded");
    // 126 probes and the volume make 127 sets, so the transform after them would be the 128th and
    // is refused.
    for (int i = 0; i < 126; ++i)
        ASSERT_NE(crowded.AddDataSet(kProbe), nullptr) << i;
    const GDataSet* volume = crowded.AddDataSet(GSetType::Volume);
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(crowded.GetViewedSet(GSetType::Volume), volume);
    EXPECT_EQ(crowded.AddDataSet(GSetType::Transform), nullptr);
    EXPECT_FALSE(GFn_Transform(crowded));
}

// The share is one more set in the object's own list, which has to grow for it here.
TEST_F(DataSets, AnObjectMayShareItsOwnSetAlsoWhenItsListGrows)
{
    // Makes the list change its address when it grows, so a pointer kept into the old list would
    // show. The set passed to AddDataSet_AsReference below lies in that very list.
    g_App->mainHeap->SetAlwaysMoves(true);
    for (int i = 0; i < 3; ++i)
        owner.AddDataSet(kProbe);
    ASSERT_TRUE(owner.GetDataSets().IsFull());
    owner.SetAttrib("count", 12);

    const GDataSet* share = owner.AddDataSet_AsReference(*owner.GetDataSet(kProbe));
    ASSERT_NE(share, nullptr);
    // Looked up again after the call, since the list has moved and earlier pointers into it are
    // stale.
    GDataSet& own = *owner.GetDataSet(kProbe);
    EXPECT_EQ(share->shared, &own);
    EXPECT_EQ(own.referenceCount, 1);
    EXPECT_EQ(owner.GetDataSets().GetCount(), 5);
    EXPECT_EQ(owner.GetAttributeVal_Int("count"), 12);
    EXPECT_EQ(owner.GetAttribute("count")->flags & kAttributeShared, 0u);

    engine.Step();
    // One entry for each of the five sets, the share included.
    EXPECT_EQ(engine.TakeLog(), "owner owner owner owner owner ");
    engine.Remove(owner);
    EXPECT_TRUE(g_probes[GScope::World].IsEmpty());
}

TEST_F(DataSets, ViewsBindTheNewestTransformEvenInAnEarlierPlace)
{
    GObject& lender = engine.Add("lender", {GSetType::Transform});
    GObject& borrower = engine.Add("borrower");
    borrower.AddDataSet_AsReference(*lender.GetDataSet(GSetType::Transform));
    const GDataSet* own = borrower.AddDataSet(GSetType::Transform);
    const GDataSet* spare = borrower.AddDataSet(GSetType::Volume);
    EXPECT_EQ(&GFn_Transform(borrower).DataSet(), own);

    // Frees the first place in the borrower's list, as the borrowed set goes with its owner. The
    // next transform takes that place and must still win over the older one behind it.
    engine.Remove(lender);
    EXPECT_EQ(&GFn_Transform(borrower).DataSet(), own);
    const GDataSet* newest = borrower.AddDataSet(GSetType::Transform);
    EXPECT_EQ(newest, &*borrower.GetDataSets().begin());
    EXPECT_EQ(&GFn_Transform(borrower).DataSet(), newest);
    EXPECT_EQ(borrower.GetViewedSet(GSetType::Volume), spare);
}

TEST_F(DataSets, AFreedRecordIsTakenAgainWithItsDefaults)
{
    // Occupies the pool's second node, so the next probe either takes the freed one or makes the
    // pool grow.
    engine.Add("second", {kProbe});
    const void* place = &GFn_Probe(owner).Data();
    owner.SetAttrib("count", 99);
    engine.Remove(owner);

    GObject& next = engine.Add("next", {kProbe});
    EXPECT_EQ(&GFn_Probe(next).Data(), place);
    EXPECT_EQ(GFn_Probe(next).Data().count, 7);
    EXPECT_EQ(GFn_Probe(next).Data().owner, &next);
    EXPECT_EQ(g_probes[GScope::World].GetMaxCount(), 2);
    EXPECT_TRUE(g_probes[GScope::Global].IsEmpty());
}

TEST_F(DataSets, ViewsAttributesAndSharersFollowThePoolAndTheSetList)
{
    GObject& sharer = AddSharer();
    const GFn_Probe early(owner);
    // From here the owner has two probes, and "count" must keep writing to the first one's record,
    // also after the pool has moved.
    owner.AddDataSet(kProbe);  // The attributes stay with the first of the two.
    MoveThePool();
    owner.SetAttrib("count", 20);
    EXPECT_EQ(early.Data().count, 20);

    // Eight more sets make the owner's set list grow, so the sharer's link to the owner's set has
    // to follow that move too.
    for (int i = 0; i < 8; ++i)
        owner.AddDataSet(GSetType::Transform);
    MoveThePool();
    sharer.SetAttrib("count", 30);
    EXPECT_EQ(GFn_Probe(owner).Data().count, 30);
    EXPECT_EQ(&GFn_Probe(sharer).Data(), &GFn_Probe(owner).Data());
    EXPECT_EQ(owner.GetAttributeVal_Int("count"), 30);
}

TEST_F(DataSets, ASharerHasItsOwnChangedFlags)
{
    GObject& sharer = AddSharer();
    EXPECT_TRUE(sharer.GetDataSet(kProbe)->IsReference());
    EXPECT_EQ(sharer.GetAttribute("level")->flags, kAttributeNotSaved | kAttributeShared);

    sharer.SetAttrib("level", 3.0f);
    engine.Step(TestEngine::kFrame, 2);
    // Both objects work on one record, so a count of 1 after two frames means that the change was
    // noticed by one of them, and once.
    EXPECT_EQ(GFn_Probe(owner).Data().levelChanges, 1);
}

TEST_F(DataSets, SharersLoseASetWithItsOwner)
{
    GObject& leavesFirst = AddSharer();
    GObject& sharer = AddSharer();
    GObject& secondHand = engine.Add("secondHand");
    secondHand.AddDataSet_AsReference(*sharer.GetDataSet(kProbe));
    g_interpolator.Interpolate(*sharer.GetAttribute("count"), 100, 1.0f);
    engine.Remove(leavesFirst);
    // There were three shares, and one has left. The second-hand one counts on the owner's set,
    // though it was taken from the sharer's reference.
    EXPECT_EQ(owner.GetDataSet(kProbe)->referenceCount, 2);

    engine.Remove(owner);
    engine.Step();
    EXPECT_EQ(g_interpolator.GetCount(), 0);
    for (GObject* object : {&sharer, &secondHand}) {
        EXPECT_FALSE(object->HasSet(kProbe));
        EXPECT_FALSE(object->HasAttribute("level"));
    }
    // Comes from the sharer's own transform, so it outlives the shared probe.
    EXPECT_TRUE(sharer.HasAttribute("tx"));
}

TEST_F(DataSets, ASharerOfTheSecondSetOfATypeGetsTheAttributesOfItsName)
{
    // The attributes are bound by the first probe; sharing the second still gives them, as they carry its set name.
    GDataSet* second = owner.AddDataSet(kProbe);
    GObject& sharer = engine.Add("sharer");
    sharer.AddDataSet_AsReference(*second);
    ASSERT_TRUE(sharer.HasAttribute("count"));
    EXPECT_EQ(sharer.GetAttribute("count")->flags, kAttributeShared);
    // Attributes of other sets are not shared along: the built-in objActv remains the sharer's
    // own.
    EXPECT_FALSE(sharer.HasAttribute("objActv") && sharer.GetAttribute("objActv")->flags & kAttributeShared);

    sharer.SetAttrib("count", 41);
    // The write lands in the first probe's record, while the second, though it is the one shared,
    // keeps its default 7.
    EXPECT_EQ(GFn_Probe(owner, *owner.GetDataSet(kProbe)).Data().count, 41);
    EXPECT_EQ(static_cast<GProbe*>(second->data)->count, 7);

    engine.Remove(owner);
    EXPECT_FALSE(sharer.HasSet(kProbe));
    EXPECT_FALSE(sharer.HasAttribute("count"));
    sharer.SetAttrib("count", 42);
}

TEST_F(DataSets, ASharersCopiesGoWithTheirSetWhenTheSharedSetIsDestroyedFirst)
{
    // The holder's attributes are bound by its first probe, in node 1; its second takes the free node 0 before it and
    // so is destroyed first. The sharer's copies point into the first probe's record, which goes after the last share.
    GObject& target = engine.Add("target", {GSetType::Transform});
    GObject& holder = engine.Add("holder");
    holder.AddDataSet_AsReference(*target.GetDataSet(GSetType::Transform));
    holder.AddDataSet(kProbe);
    // Empties place 0 while the first probe stays in place 1, so the second probe is put before
    // it.
    engine.Remove(target);
    GDataSet* second = holder.AddDataSet(kProbe);
    ASSERT_EQ(holder.GetDataSets().FindIndex(second), 0);
    GObject& sharer = engine.Add("sharer");
    sharer.AddDataSet_AsReference(*second);
    ASSERT_TRUE(sharer.HasAttribute("count"));

    engine.Remove(holder);
    EXPECT_FALSE(sharer.HasSet(kProbe));
    EXPECT_FALSE(sharer.HasAttribute("count"));
    sharer.SetAttrib("count", 42);
}

TEST_F(DataSets, InterpolationsFollowFieldsAndAttributesThatMove)
{
    // Registered without a field, so the attribute keeps its value itself and moves with the
    // attribute list instead of with the pool.
    owner.RegisterAttribute("held", nullptr, GVariant::Int(0));
    g_interpolator.Interpolate(*owner.GetAttribute("held"), 100, 2.0f);
    g_interpolator.Interpolate(*owner.GetAttribute("count"), 17, 2.0f);
    g_interpolator.Interpolate(&GFn_Probe(owner).Data().unbound, 8.0f, 2.0f, owner);

    MoveThePool();
    owner.Reserve({.attributes = 100});
    // Half of the two seconds: held goes from 0 to 50, count from its default 7 to 12, and unbound
    // to 4.
    engine.Step(1.0f);

    EXPECT_EQ(owner.GetAttributeVal_Int("held"), 50);
    EXPECT_EQ(owner.GetAttributeVal_Int("count"), 12);
    EXPECT_TRUE(owner.GetAttribute("count")->TakeChanged());
    EXPECT_EQ(GFn_Probe(owner).Data().unbound, 4.0f);

    engine.Remove(owner);
    // The interpolations end with their owner, here without another step.
    EXPECT_EQ(g_interpolator.GetCount(), 0);
}

}  // namespace
