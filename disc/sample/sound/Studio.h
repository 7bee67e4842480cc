#pragma once

#include "disc/sample/sound/Score.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

namespace disc {

constexpr int kStudioRate = 32000;

/// Mono sound at kStudioRate, where 1 is full scale.
using Wave = std::vector<float>;

/// Turns notes into sound. One thread at a time may use a studio.
///
/// The synthesiser plays each different note once, alone, and the takes are mixed here. That way every note has just
/// the level that the score asks for, and its attack falls on the very sample, whatever the sound font does.
class Studio {
public:
    Studio();
    ~Studio();

    /// The first `seconds` of the notes in a small room, faded out at the end.
    Wave Record(std::span<const Note> notes, double seconds);

private:
    struct Take {
        Wave wave;
        size_t attack;  ///< The sample at which the note is heard to begin.
    };
    class Synthesiser;

    const Take& TakeOf(const Note& note);

    std::unique_ptr<Synthesiser> m_synthesiser;
    std::map<std::tuple<int, int, int>, Take> m_takes;  ///< By program, key and length.
};

/// No music goes beyond this, which leaves the rest of the range to the effects.
constexpr float kMusicCeiling = 0.5f;

/// Brings music to its loudness (the root mean square, in decibels of full scale) and holds it under kMusicCeiling.
std::vector<int16_t> MasterMusic(Wave wave, float loudness);

std::vector<int16_t> MasterEffect(Wave wave, float peak);

}  // namespace disc
