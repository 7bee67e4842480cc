#pragma once

#include "game/rhythm/Judgement.h"

/// How a player has fared in a song so far.
struct SongStats {
    /// Whole percentages of the notes spawned, of which there must be some. They add up to 100: the largest takes up
    /// the rounding, and also the notes that have not been judged.
    PerJudgement<int32_t> GetPercentages() const;

    /// From 0 to 5, for a difficulty of 1 to 3. Any other difficulty rates 0.
    int32_t GetRating(int32_t difficulty) const;

    int32_t notesSpawned = 0;
    PerJudgement<int32_t> counts{};
};
