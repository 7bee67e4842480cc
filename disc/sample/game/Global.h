#pragma once

// The Global scene: what outlasts a change of scene.

#include "disc/sample/Catalogue.h"
#include "disc/sample/game/kit/Screen.h"

namespace disc::game {

/// The pages of the menu scene.
enum class Menu {
    Title,
    QuitFromTitle,
    Profiles,
    Name,
    Reset,
    ConfirmReset,
    Main,
    Join,
    Songs,
    Difficulty,
    FirstDifficulty,
    SecondDifficulty,
    Results,
    DuetResults,
    HighScores,
    Options,
    Saving,
    Quit,
    Count,
};

// The engine knows these three objects by name.
inline constexpr const char* kStatsObject = "RhythmGameStats_z1";
inline constexpr const char* kDuetStatsObject = "RhythmGameStatsMulti_z1";
inline constexpr const char* kVariablesObject = "Variables_z0";

/// The options, the profiles, and the results of one player.
inline Attribute Stat(std::string_view name)
{
    return Of(kStatsObject, name);
}

inline const Attribute kMenu = Of(kVariablesObject, "menu");      ///< The page that shows, or is to show next.
inline const Attribute kOption = Of(kVariablesObject, "option");  ///< The row of the options that is selected.
inline const Attribute kUnsaved = Of(kVariablesObject, "unsaved");

inline const Attribute kIsDuet = Of(kVariablesObject, "duet");
inline const Attribute kSong = Of(kVariablesObject, "song");  ///< Its id, which is also its place in the catalogue.
inline const Attribute kDifficultyOf[] = {Of(kVariablesObject, "p1diff"), Of(kVariablesObject, "p2diff")};

// What the engine's results leave out.
inline const Attribute kIsNewBest = Of(kVariablesObject, "newBest");
inline const Attribute kLongestComboOf[] = {Of(kVariablesObject, "p1combo"), Of(kVariablesObject, "p2combo")};

inline constexpr const char* kMenuScene = "Menus";
std::string SongSceneName(const catalogue::Song& song, bool duet);

Scene MakeGlobalScene();

/// Changes to the shape of that scene which the options ask for.
Statement ChangeScene(std::string_view name);

/// Turns to a page at the end of the frame, or when the menu scene is next entered.
Statement TurnTo(Menu page);

/// For the menus, since its dialog would lie over the movie.
Statement LoadSaveOnce();

Statement ApplyVolumes();

// Scripts for each value of an attribute.
Statement ForChosenSong(const std::function<Code(const catalogue::Song&)>& codeFor);
Statement ForDifficultyOf(int player, const std::function<Code(catalogue::Difficulty)>& codeFor);

const Words& NameOf(catalogue::Difficulty difficulty);

}  // namespace disc::game
