#pragma once

// The least that a disc has to hold for a song.

#include "disc/formats/ChartWriter.h"
#include "disc/formats/scene/Scene.h"

/// "G_Start" with both statistics objects, and a difficulty of 2.
disc::scene::Scene GlobalSceneForSongs();

/// Where the games below look for a player's chart.
std::string ChartPathOf(int player);

/// Adds the object "game", with the template `note` as its first child. Every lane has a lead time of one second, and
/// runs from (320, 240) to a hit zone 120 to the side and 160 up or down.
disc::scene::Object& AddOnePlayerGame(disc::scene::Scene& scene, disc::scene::Object*& note);

/// The same for two players. The second player's lanes start at (420, 240), and end 120 and 160 from there.
disc::scene::Object& AddTwoPlayerGame(disc::scene::Scene& scene, disc::scene::Object*& note);

/// By player and lane.
inline constexpr const char* kLaneKeys[2][4] = {{"A", "D", "Q", "E"}, {"J", "L", "U", "O"}};
