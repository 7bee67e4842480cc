#pragma once

#include "disc/formats/ChartWriter.h"
#include "disc/sample/game/Global.h"

#include <map>

namespace disc::game {

void DescribeSong(Screen& screen, const catalogue::Song& song, bool duet);

/// The attributes of the game object that belong to one player, which the engine's two games name differently.
struct Player {
    int number;  ///< From 0.
    Attribute score, combo, multiplier, chart;
};

/// A song's scene while its parts are added. Each part adds what it wants done at the moments below.
struct SongScene {
    void On(catalogue::Event event, Code code) { events[event].push_back(Steps(std::move(code))); }

    /// Takes the notes off the screen and fades to another scene.
    Statement LeaveFor(std::string_view scene) const;

    Screen& screen;
    const catalogue::Song& song;
    const bool duet;

    Object& game;  ///< Its "over" is set once the song has ended, or is being left.
    std::vector<Player> players = {};

    Code atStart = {};  ///< Runs in the frame that starts the music.
    std::map<catalogue::Event, Code> events = {};

    // For either player. They are taken as they stand when the playfields are added.
    std::map<Lane, Code> onHit = {};
    Code onCombo = {};  ///< Runs each time that the multiplier goes up.
};

/// All that lies behind the lanes, and the scene's camera.
void AddStage(SongScene& scene);

/// One player's lanes, zones and notes, with the judgement and the combo.
void AddPlayfield(SongScene& scene, const Player& player, const Widget& layer);

/// The scores, the health, the song's progress and its count-in.
void AddDisplay(SongScene& scene);

void AddPauseMenu(SongScene& scene);

/// The large figure of a count-in: gives the statement that shows 3, 2, 1, or for 0 the word to start.
std::function<Statement(int count)> AddCountdown(const SongScene& scene, const Widget& parent);

}  // namespace disc::game
