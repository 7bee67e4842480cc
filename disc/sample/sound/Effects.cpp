/*
 * Each effect is written as one bar in the notation of Score.h and goes the same way as the music,
 * through Perform() and the Studio. Effects() builds the table, and RecordEffects() wraps every
 * row in a score of one section, records it for its given time and masters it to its peak. The
 * levels of the instruments therefore set the balance inside an effect, while the peak sets how it
 * stands against the others. A word that cannot be read throws while the bank is being made.
 */
#include "disc/sample/sound/Effects.h"

#include "disc/sample/sound/GeneralMidi.h"
#include "disc/sample/sound/Studio.h"

namespace disc {
namespace {

using namespace catalogue::effect;
using namespace midi;

// Peaks. Four hits may come at once, from two players' hands, and still have to fit above the music.
constexpr float kHit = 0.15f;
constexpr float kSoft = 0.1f;
constexpr float kMenu = 0.22f;
constexpr float kSolo = 0.34f;

// No reverb, unlike kDrumKit: these hits are cut after 0.2 seconds at most, which would chop off
// the sound of a room.
constexpr Instrument kDryDrums{Instrument::kDrumKit, 0, 0};
constexpr Instrument kWood{kMarimba, 0, 0.15f};
constexpr Instrument kBuzzer{kSquareLead, 0, 0};
constexpr Instrument kBells{kGlockenspiel, -6, 0.4f};
constexpr Instrument kHorns{kBrass, 0, 0.4f};
// The last value is the floor for figures such as X. Instruments that play only melodies or drums
// leave it out.
constexpr Instrument kHornChords{kBrass, -8, 0.4f, kG3};
constexpr Instrument kKeyboard{kPiano, 0, 0.3f};
constexpr Instrument kSadChords{kElectricPiano, -6, 0.4f, kG3};
constexpr Instrument kBass{kFingeredBass, -2, 0, kG1};

/// One bar of music, cut off after `seconds`.
struct Effect {
    const char* name;
    float peak;
    double seconds;
    // Sets the pace of the steps: at 240 a bar lasts one second, so a line of sixteen words moves
    // every sixteenth of a second.
    int tempo;
    std::vector<Part> parts;
    // Needed only when a part has figures, which are read against the chord of the moment.
    std::string_view chords;
};

std::vector<Effect> Effects()
{
    // Trailing holds and rests fill a bar up to a number of words that ReadLine() accepts. The
    // fanfares at tempo 100 have a bar of 2.4 seconds and are kept for 3, which leaves 0.6 for the
    // sound to die away.
    std::vector<Effect> effects{
        {kMove, 0.7f * kMenu, 0.15, 240, {{kWood, "G5"}}},
        {kAccept, kMenu, 0.5, 240, {{kWood, "G5 C6 - - - - - - - - - - - - - -"}, {kBells, "C6"}}},
        {kBack, kMenu, 0.4, 240, {{kWood, "D5 G4 - - - - - - - - - -"}}},
        {kRefuse, kMenu, 0.45, 240, {{kWood, "F#3 F#3 . . . . . ."}, {kWood, "C4 C4 . . . . . ."}}},

        {kPerfect, kHit, 0.2, 240, {{kDryDrums, "p"}, {{Instrument::kDrumKit, 10, 0}, "t"}}},
        {kGreat, 0.85f * kHit, 0.12, 240, {{kDryDrums, "p"}}},
        {kGood, 0.85f * kHit, 0.1, 240, {{kDryDrums, "R"}}},
        {kMiss, kHit, 0.15, 240, {{kBuzzer, "C3"}, {kBuzzer, "C#3"}, {kBuzzer, "F#3"}}},
        {kCombo, kSoft, 0.6, 300, {{kBells, "E6 A6 E7 - - - - - - - - -"}}},  // notes that all three songs' keys share

        {kCount, kSolo, 0.2, 240, {{kDrumKit, "v"}}},
        {kGo, kSolo, 0.3, 240, {{kDrumKit, "w"}}},

        {kTally, kSoft, 0.05, 240, {{kWood, "C7"}}},
        {kStar, kMenu, 0.9, 240, {{kBells, "G6 C7 - - - - - - - - - - - - - -"}}},
        {kCleared,
         kSolo,
         3.0,
         100,
         {{kHorns, "G4 C5 D5 G5 E5 - - - - - - -"},
          {kHornChords, ". . . . X - - - - - - -"},
          {kBass, ". 1 -"},
          {kDrumKit, "s s s S KC . . . . . . ."}},
         "C"},
        {kFailed, kSolo, 3.0, 100, {{kKeyboard, "E5 D5 B4 G#4 A4 - - -"}, {kSadChords, "X X"}, {kBass, "1 1"}}, "E Am"},
        {kRecord,
         kSolo,
         3.0,
         100,
         {{kBells, "C6 E6 G6 C7 E6 G6 C7 E7 - - - - - - - -"},
          {kHorns, "C5 - . C5 E5 - G5 C6 - - - - - - - -"},
          {kHornChords, "X - . X X - . X - - - - - - - -"},
          {kDrumKit, "K . . s S . s KC . . . . . . . ."}},
         "C"},

        {kDecks[0], kSolo, 0.35, 240, {{kDrumKit, "<"}}},
        {kDecks[1], kSolo, 0.35, 240, {{kDrumKit, ">"}}},
    };

    // Matched to kPads by position, so it needs an entry for every pad.
    constexpr std::array kPadDrums{"S", "H", "M", "L"};
    for (size_t i = 0; i < kPads.size(); ++i)
        effects.push_back({kPads[i], kSolo, 0.5, 240, {{kDrumKit, kPadDrums[i]}}});

    constexpr std::array kScale{"A4", "B4", "C5", "D5", "E5", "F5", "G5", "A5"};
    for (size_t i = 0; i < kKeys.size(); ++i)
        effects.push_back({kKeys[i], kSolo, 0.8, 300, {{kKeyboard, kScale[i]}}});
    return effects;
}

}  // namespace

SoundBank RecordEffects()
{
    Studio studio;
    SoundBank bank;
    for (const Effect& effect : Effects()) {
        // The notes point into this score, so it has to be a variable that lives until the
        // recording is done.
        const Score score{effect.tempo, {{.bars = 1, .chords = effect.chords, .parts = effect.parts}}};
        bank.effects.push_back({.name = effect.name,
                                .samples = MasterEffect(studio.Record(Perform(score), effect.seconds), effect.peak),
                                .category = catalogue::kEffectCategory});
    }
    return bank;
}

}  // namespace disc
