#pragma once

// Timing is measured in a note's progress: 0 at the start of its lane, and 1 at its hit zone at its chart time.

#include <array>
#include <cstdint>
#include <optional>

enum class Judgement { Perfect, Great, Good, Miss };

inline constexpr Judgement kJudgements[] = {Judgement::Perfect, Judgement::Great, Judgement::Good, Judgement::Miss};

/// One T for each judgement.
template <class T>
struct PerJudgement : std::array<T, std::size(kJudgements)> {
    constexpr T& operator[](Judgement judgement) { return this->data()[static_cast<int>(judgement)]; }
    constexpr const T& operator[](Judgement judgement) const { return this->data()[static_cast<int>(judgement)]; }
};

/// The spans of progress that earn each judgement, with both bounds included. They need not be nested.
struct JudgementWindows {
    /// The best judgement whose window holds the progress. Outside the Miss window there is none.
    std::optional<Judgement> Classify(float progress) const
    {
        for (const Judgement judgement : kJudgements) {
            if (Holds(judgement, progress) && Holds(Judgement::Miss, progress))
                return judgement;
        }
        return std::nullopt;
    }

    bool Holds(Judgement judgement, float progress) const
    {
        return progress >= from[judgement] && progress <= to[judgement];
    }

    PerJudgement<float> from{0.99f, 0.97f, 0.95f, 0.90f};
    PerJudgement<float> to{1.01f, 1.03f, 1.05f, 1.07f};
};
