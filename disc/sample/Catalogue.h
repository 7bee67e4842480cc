#pragma once

// The sample disc's songs, sounds and movie by name: what their sections make and its scenes rely on.

#include <array>
#include <string>

namespace disc::catalogue {

/// The one sound bank. Every effect is in the category kEffectCategory.
constexpr const char* kSoundBank = "sounds";
constexpr const char* kEffectCategory = "effects";

/// The one stream bank: kMenuMusic and a stream for each song, all in the category kMusicCategory.
constexpr const char* kStreamBank = "music";
constexpr const char* kMusicCategory = "music";

/// Made to be played as a loop.
constexpr const char* kMenuMusic = "menu";

constexpr const char* kMovie = "opening";
constexpr float kMovieSeconds = 4.8f;

namespace effect {

constexpr const char* kMove = "move";  ///< The cursor moves, or a value changes.
constexpr const char* kAccept = "accept";
constexpr const char* kBack = "back";
constexpr const char* kRefuse = "refuse";  ///< Also a failed save.

// Hits have no pitch, so that they suit every song.
constexpr const char* kPerfect = "perfect";
constexpr const char* kGreat = "great";
constexpr const char* kGood = "good";
constexpr const char* kMiss = "miss";
constexpr const char* kCombo = "combo";  ///< The multiplier goes up.

// For counting back in after a pause. A song's own count-in is part of its stream.
constexpr const char* kCount = "count";
constexpr const char* kGo = "go";

constexpr const char* kTally = "tally";  ///< A short tick for a number that runs up.
constexpr const char* kStar = "star";
constexpr const char* kCleared = "cleared";  ///< A fanfare of three seconds, like the next two.
constexpr const char* kFailed = "failed";
constexpr const char* kRecord = "record";

// The mini events' instruments, by position less one. The keys are a scale that suits their song's break.
inline constexpr std::array kDecks{"deck1", "deck2"};
inline constexpr std::array kPads{"pad1", "pad2", "pad3", "pad4"};
inline constexpr std::array kKeys{"key1", "key2", "key3", "key4", "key5", "key6", "key7", "key8"};

}  // namespace effect

/// The events in every chart. Each fires at its moment in the music, or up to a few frames later.
enum class Event {
    Count = 10,  ///< Each of the four clicks of the count-in.
    Beat = 11,   ///< Every beat after the count-in, up to the last chord.

    // A section begins. Only some songs have a build, and the second chorus is the finale.
    Intro = 20,
    Verse = 21,
    Build = 22,
    Chorus = 23,
    Break = 24,
    Finale = 25,
    Ending = 26,  ///< The last chord, which is also the last note.

    // Only in the charts that leave the break free for the mini event.
    MiniExplain = 30,  ///< The break begins: two bars to read the instructions.
    MiniStart = 31,
    MiniCue = 32,   ///< Right after MiniStart and at every further bar line before MiniStop: time for a new target.
    MiniStop = 33,  ///< One bar before the break ends. The next note appears no earlier.

    Over = 40,  ///< The last record, when the music has died away.
};

/// Numbered as "MINIEVENT_START" takes them.
enum class MiniGame { Mix, Drum, Keyboard };

/// Numbered as "p1diff" holds them.
enum class Difficulty { Easy = 1, Normal, Hard };
inline constexpr std::array kDifficulties{Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

/// What every lane's "offset" has to be, in seconds: the charts are ordered for it.
constexpr float kLeadTime = 1.25f;

/// A song in four-four time. Times are seconds from the frame that starts both its stream and its chart.
struct Song {
    static constexpr double kFirstBeat = 0.5;  ///< The first click of the count-in, which is bar 0.
    static constexpr double kRingOut = 3.5;    ///< From the last chord to the end of the stream.

    int id;            ///< In the save text.
    const char* name;  ///< Its stream, and its charts' "dirName" and "sngName".
    const char* title;
    int tempo;  ///< Beats a minute.
    MiniGame miniGame;
    int breakBar;
    int breakBars;
    int lastBar;  ///< Holds just the last chord.

    constexpr double BeatLength() const { return 60.0 / tempo; }
    constexpr double TimeOfBar(int bar) const { return kFirstBeat + 4 * bar * BeatLength(); }
    constexpr double Length() const { return TimeOfBar(lastBar) + kRingOut; }
    constexpr int MiniStartBar() const { return breakBar + 2; }
    constexpr int MiniStopBar() const { return breakBar + breakBars - 1; }
};

inline constexpr std::array kSongs{
    Song{0, "kites", "Paper Kites", 116, MiniGame::Mix, 19, 8, 35},     // sunny pop
    Song{1, "tram", "Night Tram", 100, MiniGame::Keyboard, 19, 8, 35},  // a slow, swung groove
    Song{2, "comet", "Comet Chase", 150, MiniGame::Drum, 25, 10, 43},   // driving rock in a minor key
};

/// A chart's "difName". Without the mini event (switched off, or two players) the notes go on through the break.
inline std::string ChartSuffix(Difficulty difficulty, bool withMiniEvent)
{
    constexpr std::array kNames{"_easy", "_normal", "_hard"};
    return std::string(kNames[static_cast<size_t>(difficulty) - 1]) + (withMiniEvent ? "_mini" : "");
}

}  // namespace disc::catalogue
