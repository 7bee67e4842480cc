/*
 * Checks in tables how the progress of a strike becomes a judgement, how judgement counts become
 * whole percentages that add up to 100, and how the share of hits and the difficulty give a
 * rating.
 */
#include "game/rhythm/SongStats.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Judgement, WindowsIncludeBothOfTheirBounds)
{
    using enum Judgement;
    const struct {
        float progress;
        std::optional<Judgement> expected;
    } cases[] = {
        {0.89f, {}},     {0.90f, Miss},  {0.95f, Good}, {0.97f, Great}, {0.99f, Perfect}, {1.01f, Perfect},
        {1.011f, Great}, {1.03f, Great}, {1.05f, Good}, {1.07f, Miss},  {1.071f, {}},     {NAN, {}},
    };
    JudgementWindows windows;
    for (const auto& c : cases)
        EXPECT_EQ(windows.Classify(c.progress), c.expected) << c.progress;

    // 1.06 lay in the Miss window alone until now. 1.5 also lies inside the widened Perfect
    // window, but the Miss window still ends at 1.07.
    windows.to[Perfect] = 2.0f;
    EXPECT_EQ(windows.Classify(1.06f), Perfect);
    EXPECT_EQ(windows.Classify(1.5f), std::nullopt) << "nothing counts outside the Miss window";
}

TEST(SongStats, TheLargestPercentageTakesUpWhatIsLackingOrOver)
{
    // With 8 notes and {1, 1, 1, 5}, 12.5 rounds up to 13 three times, which leaves 100 - 39 = 61
    // for the fourth. With 10 notes, of which 2 and 1 were judged, the missing 70 turn the 20 into
    // 90.
    const struct {
        SongStats stats;
        PerJudgement<int32_t> expected;
    } cases[] = {
        {{3, {1, 1, 1, 0}}, {34, 33, 33, 0}},          {{8, {1, 1, 1, 5}}, {13, 13, 13, 61}},
        {{6, {1, 1, 1, 3}}, {17, 17, 17, 49}},         {{10, {0, 0, 2, 1}}, {0, 0, 90, 10}},
        {{4, {0, 0, 0, 0}}, {100, 0, 0, 0}},           {{8, {3, 3, 1, 1}}, {38, 36, 13, 13}},
        {{1000, {332, 334, 333, 1}}, {33, 34, 33, 0}}, {{1000, {395, 396, 209, 0}}, {39, 40, 21, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.stats.GetPercentages(), c.expected) << c.stats.notesSpawned << " notes";
}

TEST(SongStats, RatesTheShareOfHitsByDifficulty)
{
    // The bounds are strict: at difficulty 2, 91 hits rate 4 and 90 rate 3.
    const struct {
        int32_t hits;
        int32_t ratings[5];  // for the difficulties 0 to 4
    } cases[] = {
        {91, {0, 3, 4, 5, 0}}, {90, {0, 2, 3, 4, 0}}, {81, {0, 2, 3, 4, 0}}, {80, {0, 1, 2, 3, 0}},
        {71, {0, 1, 2, 3, 0}}, {70, {0, 0, 1, 2, 0}}, {61, {0, 0, 1, 2, 0}}, {60, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const SongStats stats{100, {10, 20, c.hits - 30, 100 - c.hits}};
        for (int32_t difficulty = 0; difficulty < 5; ++difficulty)
            EXPECT_EQ(stats.GetRating(difficulty), c.ratings[difficulty]) << c.hits << " at " << difficulty;
    }
}

}  // namespace
