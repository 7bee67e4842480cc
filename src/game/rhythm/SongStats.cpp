#include "game/rhythm/SongStats.h"

#include "platform/util/Saturate.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int32_t kEasiest = 1;
constexpr int32_t kHardest = 3;

/// The ratings, by difficulty, for hitting more than a percentage of the notes.
struct RatingBand {
    int32_t above;
    int32_t ratings[kHardest];
};

constexpr RatingBand kRatingBands[] = {{90, {3, 4, 5}}, {80, {2, 3, 4}}, {70, {1, 2, 3}}, {60, {0, 1, 2}}};

}  // namespace

PerJudgement<int32_t> SongStats::GetPercentages() const
{
    PerJudgement<int32_t> percentages{};
    for (const Judgement judgement : kJudgements) {
        const float share = 100.0f * static_cast<float>(counts[judgement]) / static_cast<float>(notesSpawned);
        percentages[judgement] = Saturate(0.5f + share);
    }

    // Among equal percentages the rarer, and then the worse, is lowered; the commoner, and then the better, is raised.
    const int32_t lacking = 100 - std::accumulate(percentages.begin(), percentages.end(), 0);
    const int32_t direction = lacking < 0 ? -1 : 1;
    const auto claim = [&](Judgement judgement) {
        const int32_t rank = -static_cast<int32_t>(judgement);
        return std::array{percentages[judgement], direction * counts[judgement], direction * rank};
    };
    percentages[*std::ranges::max_element(kJudgements, {}, claim)] += lacking;
    return percentages;
}

int32_t SongStats::GetRating(int32_t difficulty) const
{
    if (difficulty < kEasiest || difficulty > kHardest)
        return 0;

    const int32_t hit = 100 - GetPercentages()[Judgement::Miss];
    for (const RatingBand& band : kRatingBands) {
        if (hit > band.above)
            return band.ratings[difficulty - kEasiest];
    }
    return 0;
}
