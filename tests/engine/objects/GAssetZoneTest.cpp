/*
 * Checks that an asset zone keeps the sequences given to it in order, answers for its own and not
 * for another zone's, and takes four heap blocks for its lists.
 */
#include "engine/objects/GAssetZone.h"

#include "tests/support/engine/TestEngine.h"

namespace {

TEST(AssetZone, HoldsWhatWasAddedToItInOrderAndNothingElse)
{
    TestEngine engine;
    GSequence* rise = g_pWorldRoot->CreateSequence("rise");
    GSequence* fall = g_pWorldRoot->CreateSequence("fall");
    GSequence* spin = g_pWorldRoot->CreateSequence("spin");
    ASSERT_TRUE(rise && fall && spin);

    GFn_AssetZone zone(engine.Add("zone", {GSetType::AssetZone}));
    GFn_AssetZone other(engine.Add("other", {GSetType::AssetZone}));
    // Null is asked for as well, and an empty zone must deny it like a real sequence.
    for (const GSequence* sequence : {rise, fall, spin, static_cast<GSequence*>(nullptr)})
        EXPECT_FALSE(zone.HasSequence(sequence));

    zone.AddSequence(spin);
    zone.AddSequence(rise);
    zone.AddSequence(spin);
    other.AddSequence(fall);

    // A repeated sequence is stored again, so spin takes two places. The third entry outgrows the
    // room for two, which doubles to four.
    const auto& held = zone.Data().sequences;
    EXPECT_EQ(held.GetMaxCount(), 4) << "two, doubled once";
    ASSERT_EQ(held.GetCount(), 3);
    EXPECT_EQ(*held.GetAt(0), spin);
    EXPECT_EQ(*held.GetAt(1), rise);
    EXPECT_EQ(*held.GetAt(2), spin);
    EXPECT_TRUE(zone.HasSequence(rise));
    EXPECT_TRUE(zone.HasSequence(spin));
    EXPECT_FALSE(zone.HasSequence(fall)) << "another zone's";
    EXPECT_TRUE(other.HasSequence(fall));
    EXPECT_FALSE(other.HasSequence(spin));
}

TEST(AssetZone, MakesFourListsOfTwoOnItsRootsHeap)
{
    TestEngine engine;
    GObject& object = engine.Add("zone");
    // Counted once the object exists, so that the difference comes from the data set.
    const uint32_t before = TestEngine::BlocksInUse();

    ASSERT_TRUE(object.AddDataSet(GSetType::AssetZone));
    EXPECT_EQ(TestEngine::BlocksInUse(), before + 4) << "sequences, their sets, scripts and theirs";
}

}  // namespace
