/*
 * Starts interpolations on plain variables and on attributes, moves time on with Update and
 * compares the values on the way and at the end. The first tests use an interpolator of their own;
 * those that need objects use g_interpolator inside a TestEngine. An interpolation writes to its
 * target at each Update until it ends or is stopped, or until its owner or the target's memory
 * goes away.
 */
#include "engine/script/GInterpolator.h"

#include "engine/core/transform/GTransform.h"
#include "tests/support/engine/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Interpolator, EachKindOfValueMovesInAStraightLine)
{
    GInterpolator interpolator;
    float number = 0.0f;
    int32_t count = 0;
    uint32_t packed = 0xff00'10ff;
    Vector color(1, 0, 0, 1);
    interpolator.Interpolate(&number, 10.0f, 2.0f, {});
    // This is one beyond 2^24, the first whole number a float cannot hold.
    interpolator.Interpolate(&count, -16'777'217, 2.0f, {});
    interpolator.Interpolate_Color(&packed, 0x00ff'30ff, 2.0f, {});
    interpolator.Interpolate_Color(&color, 0x0000'3300, 2.0f, {});

    interpolator.Update(1.0f);
    EXPECT_EQ(number, 5.0f);
    EXPECT_EQ(count, -8'388'608);
    // Each byte moves by itself and drops its fraction: ff to 00 gives 7f at half time, and 10 to
    // 30 gives 20. The vector steps through the same bytes, so its third part is 25 / 255, from
    // half of 0x33 = 51.
    EXPECT_EQ(packed, 0x7f7f'20ffu);
    EXPECT_EQ(color, Vector(127 / 255.0f, 0, 25 / 255.0f, 127 / 255.0f));

    // Far past the end the values stop exactly at their targets, and the finished entries are
    // removed.
    interpolator.Update(5.0f);
    EXPECT_EQ(number, 10.0f);
    EXPECT_EQ(count, -16'777'217) << "exactly, although no float holds it";
    EXPECT_EQ(packed, 0x00ff'30ffu);
    EXPECT_EQ(color, Vector(0, 0, 0.2f, 0));
    EXPECT_EQ(interpolator.GetCount(), 0);
}

TEST(Interpolator, ARestartGoesOnFromWhereTheValueIsEvenWhenThereIsNoRoom)
{
    GInterpolator interpolator;
    // One more than there is room for: the last request is dropped, and values[128] stays 0.
    float values[129] = {};
    for (float& value : values)
        interpolator.Interpolate(&value, 8.0f, 2.0f, {});
    interpolator.Update(1.0f);

    // All places are still taken, so the restart has to reuse the value's own entry. It goes from
    // the present 4 to 0 in four seconds and is at 3 after one.
    interpolator.Interpolate(&values[0], 0.0f, 4.0f, {});
    interpolator.StopInterpolation(&values[1]);
    interpolator.Update(1.0f);
    EXPECT_EQ(values[0], 3.0f);
    EXPECT_EQ(values[1], 4.0f);
    EXPECT_EQ(values[127], 8.0f);
    EXPECT_EQ(values[128], 0.0f);
}

TEST(Interpolator, NoDurationEndsAtOnceAndANegativeOneNever)
{
    GInterpolator interpolator;
    float instant = 0.0f;
    float endless = 0.0f;
    interpolator.Interpolate(&instant, 3.0f, 0.0f, {});
    interpolator.Interpolate(&endless, 3.0f, -1.0f, {});

    interpolator.Update(0.0f);
    EXPECT_EQ(instant, 3.0f);
    interpolator.Update(4.0f);
    // Time over duration is 4 / -1 = -4, and -4 times 3 is -12. The share never reaches 1, so the
    // entry stays.
    EXPECT_EQ(endless, -12.0f);
    EXPECT_EQ(interpolator.GetCount(), 1);
}

TEST(Interpolator, AnglesAreWrappedAndTryOnlyTheTurnDownwards)
{
    const struct {
        float from, to, halfway, end;
    } cases[] = {
        {10, 350, 0, -10},     {350, 10, 180, 10},     {725, 375, 10, 15},     {-720, -300, -330, -300},
        {360, 180, 90, 180},   {INFINITY, 20, 10, 20}, {0x1p100f, 20, 10, 20},  // a turn is lost in these two
        {2e8f, 170, 169, 170},                                                  // each turn taken off is rounded
    };
    TestEngine engine;
    GObject& object = engine.Add("dial", {GSetType::Transform});
    GAttribute& angle = *object.GetAttribute("ry");

    for (const auto& c : cases) {
        angle.SetFloat(c.from);
        // Clears the mark left by SetFloat, so that the one found below comes from the
        // interpolator.
        angle.TakeChanged();
        // An attribute takes its target as 32 raw bits, so a float has to be passed by its bit
        // pattern.
        g_interpolator.Interpolate(angle, std::bit_cast<int32_t>(c.to), 2.0f);
        g_interpolator.Update(1.0f);
        EXPECT_EQ(angle.GetFloat(), c.halfway) << c.from;
        EXPECT_TRUE(angle.TakeChanged());
        g_interpolator.Update(1.0f);
        EXPECT_EQ(angle.GetFloat(), c.end) << c.from;
    }

    angle.SetFloat(NAN);
    g_interpolator.Interpolate(angle, std::bit_cast<int32_t>(10.0f), 2.0f);
    g_interpolator.Update(1.0f);
    EXPECT_TRUE(std::isnan(angle.GetFloat())) << "what is no number stays so";
}

TEST(Interpolator, OwnersDecideWhatIsPausedAndWhatIsStopped)
{
    TestEngine engine;
    GObject& menu = engine.Add("menu");
    GObject& item = engine.Add("item", {}, &menu);
    GObject& stage = engine.Add("stage");
    const GInterpolator::Owner owners[] = {menu, item, stage, *g_pWorldRoot, *g_pGlobalRoot};
    std::vector<int32_t> values(5);
    // Each value gains 1 a second while it runs, so the numbers below count the seconds each owner
    // was served.
    for (size_t index = 0; index < values.size(); ++index)
        g_interpolator.Interpolate(&values[index], 8, 8.0f, owners[index]);

    // With the menu as the pausing object, the menu, its child and the two roots go on; only the
    // stage is held.
    g_interpolator.Update(1.0f, &menu);
    EXPECT_EQ(values, (std::vector{1, 1, 0, 1, 1}));
    g_pWorldRoot->RemoveObject(&item, GOrphans::Remove, GSlotLists::Release);
    g_interpolator.Update(1.0f);
    EXPECT_EQ(values, (std::vector{2, 1, 1, 2, 2}));
    // Stopping for the world root ends all that belongs to the world, the menu and the stage
    // included. The global root's goes on until the call with nullptr.
    g_interpolator.StopInterpolations(g_pWorldRoot);
    g_interpolator.Update(1.0f);
    EXPECT_EQ(values, (std::vector{2, 1, 1, 2, 3}));
    g_interpolator.StopInterpolations(nullptr);
    EXPECT_EQ(g_interpolator.GetCount(), 0);
}

TEST(Interpolator, FollowsAttributesAndPlainFieldsThatMoveAndStopsWhenTheyAreFreed)
{
    TestEngine engine;
    GObject& owner = engine.Add("owner", {GSetType::Transform});
    GObject& sharer = engine.Add("sharer");
    sharer.AddDataSet_AsReference(*owner.GetDataSet(GSetType::Transform));
    sharer.RegisterAttribute("held", nullptr, GVariant::Int(0));
    g_interpolator.Interpolate(*sharer.GetAttribute("held"), 8, 2.0f);
    g_interpolator.Interpolate(*sharer.GetAttribute("tx"), std::bit_cast<int32_t>(6.0f), 2.0f);
    // The field lies in the owner's transform although the sharer is named as the one it belongs
    // to.
    g_interpolator.Interpolate(&GFn_Transform(owner).Data().subObjectIndex, 4, 2.0f, sharer);

    // Enough new data sets and attributes to make the storage of both move, so an address kept
    // from the start would no longer be good.
    for (int more = 0; more < 70; ++more) {
        engine.Add("filler", {GSetType::Transform});
        sharer.RegisterAttribute("a" + std::to_string(more), nullptr, GVariant::Int(0));
    }
    g_interpolator.Update(1.0f);
    EXPECT_EQ(sharer.GetAttributeVal_Int("held"), 4);
    EXPECT_TRUE(sharer.GetAttribute("held")->TakeChanged());
    EXPECT_EQ(owner.GetAttributeVal_Float("tx"), 3.0f);
    EXPECT_EQ(GFn_Transform(owner).Data().subObjectIndex, 2);

    g_pWorldRoot->RemoveObject(&owner, GOrphans::Remove, GSlotLists::Release);
    // Both targets in the freed transform are let go, even though they were reached through the
    // sharer, which still lives. Only "held", the sharer's own, is left.
    EXPECT_EQ(g_interpolator.GetCount(), 1);
    g_interpolator.StopInterpolation(*sharer.GetAttribute("held"));
    EXPECT_EQ(g_interpolator.GetCount(), 0);
}

}  // namespace
