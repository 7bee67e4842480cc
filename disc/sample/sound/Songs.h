#pragma once

#include "disc/sample/sound/Score.h"

#include <cstdint>
#include <vector>

namespace disc {

/// From the count-in to the last chord. Throws if the score is not what the catalogue says of the song.
Score ScoreOf(const catalogue::Song& song);

// Music comes in mono at 32 kHz. Several threads may record at once.

std::vector<int16_t> RecordSong(const catalogue::Song& song);

/// Ends on a rest, which hides the moment that a looping stream takes to start again.
std::vector<int16_t> RecordMenuMusic();

/// The game's signature, for the opening movie: four notes half a second apart from kJingleFirstNote on, one for each
/// corner, and half a second after the fourth a chord that rings until `seconds` are over.
std::vector<int16_t> RecordJingle(double seconds);
constexpr double kJingleFirstNote = 0.5;

}  // namespace disc
