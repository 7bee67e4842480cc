/*
 * Holds the scores of the three songs, the menu's music and the jingle, and records them.
 * ScoreOf() picks a song's score by its id and checks it against the catalogue; the charts are
 * made from the same score, so what is heard and what is played come from one source. All
 * recordings go through Record(), which performs a score, plays it in a Studio and masters the
 * result. In each section the first part counts as the tune, so the order of the parts matters
 * beyond the sound.
 */
#include "disc/sample/sound/Songs.h"

#include "disc/formats/Require.h"
#include "disc/sample/sound/GeneralMidi.h"
#include "disc/sample/sound/Studio.h"

namespace disc {
namespace {

using catalogue::Event;
using namespace midi;

constexpr float kSongLoudness = -19.0f;
// Used for the jingle as well as the menu.
constexpr float kMenuLoudness = -23.0f;

// clang-format off

Section CountIn()
{
    // No chords are needed, as drums never ask for one. Although the kit is the first part here,
    // its strokes take their roles from kDrums, where the wood blocks are Backing, so the count
    // puts no steps in a chart. This bar is included when BarsBefore() counts.
    return {Event::Count, 1, "", {{kDrumKit, "w v v v"}}};
}

/// C major. The chorus ends on the dominant, which the break answers with A minor and the ending with C.
Score PaperKites(int tempo)
{
    constexpr Instrument marimba{kMarimba, 1, 0.3f};
    constexpr Instrument piano{kPiano, 0, 0.3f};
    constexpr Instrument flute{kFlute, -6, 0.5f};
    // The final 12 is the transposition: the bells take the same line as the piano and sound it an
    // octave higher.
    constexpr Instrument bells{kGlockenspiel, -11, 0.5f, 0, 12};
    constexpr Instrument guitar{kSteelGuitar, -11, 0.25f, kG3};
    constexpr Instrument strings{kStrings, -16, 0.6f, kC4};
    constexpr Instrument bass{kFingeredBass, -1, 0, kG1};

    // The two strings are joined into one line of eight bars. The "|" at the end of the first is
    // needed, or its last word would run into the first of the second.
    constexpr auto verse =
        "E5 -  G5 -  G5 -  E5 D5 | D5 -  -  B4 D5 -  .  .  | C5 -  E5 -  E5 -  D5 C5 | A4 -  -  -  .  .  C5 D5 |"
        "E5 -  G5 -  G5 -  A5 G5 | D5 -  -  B4 D5 -  G5 -  | A5 -  G5 F5 E5 -  C5 -  | D5 -  -  -  .  G4 A4 B4";
    // "Am F" shares a bar, with F taking over at its third beat. Figures follow such a change by
    // themselves.
    constexpr auto chorusChords = "F | G | Em | Am | F | G | Am F | Gsus4 G";
    constexpr auto chorus =
        "C5 -  F5 -  A5 -  -  G5 | G5 -  -  D5 G5 -  A5 -  | B5 -  G5 -  E5 -  G5 -  | A5 -  -  -  E5 -  .  .  |"
        "C5 -  F5 -  A5 -  C6 -  | B5 -  -  A5 G5 -  D5 -  | C6 -  A5 E5 F5 -  A5 -  | G5 -  -  G5 G5 -  B5 -";
    // Eight words make steps of half a beat, so the strokes fall on beats 0, 1, 1.5, 2.5 and 3 of
    // the bar.
    constexpr auto strum = "X - X X - X X -";
    constexpr auto bounce = "1 - . 1 5 - 1 8";
    // Four bars, played twice in a section of eight, so the crash comes in the first and fifth
    // bars. The hardest charts may ask for both hands on a crash, so moving a 'C' changes them
    // too.
    constexpr auto chorusDrums =
        "KC h Sph Kh Kh h Sph o | Kh h Sph Kh Kh h Sph o | Kh h Sph Kh Kh h Sph o | Kh h Sph Kh Kh h Sp S";

    // The sections before the break add up to 1 + 2 + 8 + 8 = 19 bars, the finale starts at 27 and
    // the ending at 35. ScoreOf() throws unless the catalogue says the same. Where two parts share
    // a line, as marimba and flute do in the verse, only the first is the tune, so the charts do
    // not see its notes twice.
    return {tempo, {
        CountIn(),
        {Event::Intro, 2, "C | Gsus4 G", {
            {marimba, "C5 E5 G5 E5 | D5 G5 D5 B4"},
            {guitar, strum},
            {bass, "1 - 1 -"},
            {kDrumKit, "Kh h Kh h | Kh . h . Kh . S S"}}},
        {Event::Verse, 8, "C | G | Am | F | C | G | F | G", {
            {marimba, verse},
            {flute, verse},
            {guitar, ". . X X . . X ."},
            {bass, "1 - . 1 1 - 5 -"},
            {kDrumKit, "Kh h Sh h Kh h Sh h | Kh h Sh Kh Kh h Sh h | Kh h Sh h Kh h Sh h | Kh h Sh h Kh s S M"}}},
        {Event::Chorus, 8, chorusChords, {
            {piano, chorus},
            {flute, chorus},
            {guitar, strum},
            {strings, "X X"},
            {bass, bounce},
            {kDrumKit, chorusDrums}}},
        {Event::Break, 8, "Am | F | C | G", {
            {marimba, "A4 - . A4 C5 - E5 - | F5 - . C5 A4 - C5 - | G4 - . G4 C5 - E5 - | D5 - . B4 G4 - B4 -"},
            {strings, "X"},
            {bass, "1 . . 1 1 . . ."},
            {kDrumKit, "K o Kp o K o Kp o | K o Kp o K o Kp o | K o Kp o K o Kp o | K o Kp o KS s KS S"}}},
        {Event::Finale, 8, chorusChords, {
            {piano, chorus},
            {flute, chorus},
            {bells, chorus},
            {guitar, strum},
            {strings, "X X"},
            {bass, bounce},
            {kDrumKit, chorusDrums},
            {kDrumKit, ". t . t . t . t"}}},
        {Event::Ending, 1, "C", {
            {piano, "C6"}, {flute, "C6"}, {bells, "C6"}, {guitar, "abcd"}, {strings, "X"}, {bass, "1"}, {kDrumKit, "KC"}}},
    }};
}

/// A minor, in sevenths. The break keeps to the white keys and below A4, out of the way of the player's keyboard.
Score NightTram(int tempo)
{
    constexpr Instrument vibes{kVibraphone, 0, 0.45f};
    // Written at the pitch of the vibraphone and sounded an octave below it.
    constexpr Instrument sax{kAltoSax, -6, 0.45f, 0, -12};
    constexpr Instrument guitar{kJazzGuitar, -3, 0.3f};
    constexpr Instrument keys{kElectricPiano, -10, 0.35f, kG3};
    constexpr Instrument strings{kStrings, -17, 0.7f, kE4};
    constexpr Instrument bass{kUprightBass, 1, 0, kG1};

    constexpr auto verse =
        "E5 -  .  C5 D5 E5 .  A4 | C5 -  A4 -  .  .  G4 A4 | F5 -  .  D5 E5 F5 .  A4 | D5 -  C5 -  .  .  C5 D5 |"
        "E5 -  .  C5 E5 -  A5 -  | G5 -  .  E5 D5 -  B4 -  | D5 -  F5 E5 D5 -  A4 -  | B4 -  -  -  G#4 - .  .";
    constexpr auto chorusChords = "Fmaj7 | G7 | Em7 | Am7 | Dm7 | G7 | Cmaj7 | E7";
    constexpr auto chorus =
        "A5 -  -  G5 A5 -  E5 -  | G5 -  -  F5 D5 -  .  .  | G5 -  -  E5 G5 -  B5 -  | A5 -  E5 -  .  .  C5 E5 |"
        "F5 -  -  E5 F5 -  A5 -  | G5 -  -  D5 B4 -  D5 -  | E5 -  G5 -  B5 -  G5 E5 | G#5 - -  E5 D5 -  B4 -";
    constexpr auto comping = "X - - X - - . . | X - - X . . X -";
    // One note a beat. The 3 is the third of the chord of the moment, so the same line gives a
    // minor third on Am7 and a major one on G7.
    constexpr auto walk = "1 3 5 3 | 1 5 8 5";
    constexpr auto chorusDrums =
        "KC . Sr r Kr . Sr r | Kr . Sr Kr Kr . Sr r | Kr . Sr r Kr . Sr r | Kr . Sr Kr Kr s S M";

    // The 0.64 after the sections is the swing, which puts a quaver written on the half beat at
    // 0.64 of it. Charts take the swung time for their steps but judge strong and weak beats by
    // the written one. The bars add up as in PaperKites(): the break at 19, the finale at 27 and
    // the ending at 35.
    return {tempo, {
        CountIn(),
        {Event::Intro, 2, "Am7 | E7", {
            {vibes, "A4 C5 E5 G5 | E5 D5 B4 G#4"},
            {keys, "X"},
            {bass, "1 5"},
            {kDrumKit, "Kh . Rh h Kh . Rh h"}}},
        {Event::Verse, 8, "Am7 | Am7 | Dm7 | Dm7 | Fmaj7 | Em7 | Dm7 | E7", {
            {vibes, verse},
            {keys, comping},
            {bass, "1 - - 1 5 - - . | 1 - - 5 8 - 5 -"},
            {kDrumKit, "Kh h Rh h Kh h Rh h | Kh h Rh Kh Kh h Rh o"}}},
        {Event::Chorus, 8, chorusChords, {
            {vibes, chorus},
            {sax, chorus},
            {keys, comping},
            {bass, walk},
            {kDrumKit, chorusDrums}}},
        {Event::Break, 8, "Am7 | Dm7 | Am7 | Em7", {
            {guitar, "A3 - . C4 E4 - C4 - | D4 - . F4 A4 - F4 - | E4 - . C4 A3 - C4 - | B3 - . D4 E4 - G4 -"},
            {keys, "X"},
            {bass, "1 - - 1 5 - - ."},
            {kDrumKit, "Kh . Rh h Kh . Rh h"}}},
        {Event::Finale, 8, chorusChords, {
            {vibes, chorus},
            {sax, chorus},
            {keys, comping},
            {strings, "X"},
            {bass, walk},
            {kDrumKit, chorusDrums}}},
        {Event::Ending, 1, "Am7", {
            {vibes, "A4"}, {vibes, "E5"}, {sax, "A4"}, {keys, "X"}, {strings, "X"}, {bass, "1"}, {kDrumKit, "KC"}}},
    }, 0.64};
}

/// E minor, ending in the major. The break has no toms: they are the player's.
Score CometChase(int tempo)
{
    constexpr Instrument square{kSquareLead, -1.5f, 0.3f};
    constexpr Instrument saw{kSawLead, -1.5f, 0.4f};
    constexpr Instrument brass{kBrass, -7, 0.4f, 0, -12};
    // The lowest root is E2, so "158" on Em is the keys 40, 47 and 52. Having no third, that
    // figure suits major and minor chords alike.
    constexpr Instrument guitar{kOverdrivenGuitar, -12, 0.15f, kE2};
    constexpr Instrument sparks{kHarp, -12, 0.5f, kE4};
    constexpr Instrument strings{kStrings, -15, 0.6f, kG3};
    constexpr Instrument bass{kPickedBass, -1, 0, kG1};
    // The common kit raised by one decibel.
    constexpr Instrument drums{Instrument::kDrumKit, 1, 0.15f};

    constexpr auto riff =
        "E4 .  E4 G4 B4 .  G4 .  | E5 .  D5 B4 A4 .  B4 .  | E4 .  E4 G4 C5 .  G4 .  | D5 .  A4 F#4 A4 . D5 .";
    constexpr auto verse =
        "B4 -  B4 -  E5 -  B4 -  | G5 - F#5 E5 F#5 - E5 -  | E5 -  -  C5 G4 -  C5 -  | D5 -  E5 D5 A4 -  .  .  |"
        "B4 -  B4 -  E5 -  B4 -  | G5 - F#5 E5 G5 -  B5 -  | A5 -  -  E5 C5 -  E5 -  | F#5 - -  -  D#5 - .  .";
    constexpr auto build =
        "A4 .  A4 .  C5 .  E5 .  | B4 .  B4 .  D5 .  F#5 . | C5 C5 E5 .  E5 E5 G5 .  | D5 D5 F#5 F#5 A5 A5 . .";
    constexpr auto chorusChords = "Em | C | G | D | Em | C | Am | B";
    constexpr auto chorus =
        "B5 -  -  G5 E5 -  B5 -  | C6 -  B5 -  G5 -  E5 G5 | B5 -  -  G5 D5 -  G5 -  | A5 -  G5 F#5 D5 - .  .  |"
        "B5 -  -  G5 E5 -  B5 -  | C6 -  B5 -  C6 -  E6 -  | C6 -  B5 A5 E5 -  A5 -  | B5 -  A5 G5 F#5 - D#5 -";
    // Written out for all ten bars of the break. A four-bar line would be refused there, since 10
    // is not a multiple of 4; the other parts get by with a single bar that repeats.
    constexpr auto vamp =
        "E4 .  E4 G4 B4 .  G4 .  | E4 .  E4 G4 A4 .  B4 .  | C5 .  G4 E4 G4 .  C5 .  | D5 .  A4 F#4 A4 . D5 .  |"
        "E4 .  E4 G4 B4 .  G4 .  | E4 .  E4 G4 A4 .  B4 .  | C5 .  G4 E4 G4 .  C5 .  | D5 .  A4 F#4 A4 . D5 .  |"
        "C5 .  C5 .  E5 .  G5 .  | B4 .  D#5 . F#5 . A5 .";
    constexpr auto drive = "1 1 1 1 1 1 1 1";
    constexpr auto power = "158 - - 158 158 - 158 -";
    // Three bars of beat and a fill on the toms, so in a section of eight the fill leads into the
    // fifth bar and into the next section.
    constexpr auto rock = "Kh h Sh h Kh Kh Sh h | Kh h Sh h Kh Kh Sh h | Kh h Sh h Kh Kh Sh h | Kh h Sh h KS H SM L";
    constexpr auto chorusDrums =
        "KC r Sr Kr Kr r Sr r | Kr r Sr Kr Kr r Sr r | Kr r Sr Kr Kr r Sr r | Kr r Sr Kr KS H SM L";

    // The break starts after 1 + 4 + 8 + 4 + 8 = 25 bars and lasts 10, which puts the finale at 35
    // and the ending at 43. The catalogue has to agree, as for the other songs.
    return {tempo, {
        CountIn(),
        {Event::Intro, 4, "Em | Em | C | D", {
            {square, riff},
            {guitar, "158 - . . . . . ."},
            {bass, drive},
            {drums, "KC h K h K h K h | K h K h K h K h | K h K h K h K h | K h K h KS s KS S"}}},
        {Event::Verse, 8, "Em | Em | C | D | Em | Em | Am | B", {
            {square, verse},
            {guitar, "15 . . 15 . . 15 ."},
            {bass, drive},
            {drums, rock}}},
        {Event::Build, 4, "Am | Bm | C | D", {
            {square, build},
            {brass, build},
            {strings, "X"},
            {bass, drive},
            {drums, "KC Ks Ks Ks | KS KS KS KS | KS s KS s KS s KS s | KS S KS S KS S KS ."}}},
        {Event::Chorus, 8, chorusChords, {
            {saw, chorus},
            {brass, chorus},
            {guitar, power},
            {strings, "X"},
            {bass, drive},
            {drums, chorusDrums}}},
        {Event::Break, 10, "Em | Em | C | D | Em | Em | C | D | C | B", {
            {square, vamp},
            {strings, "X"},
            {bass, "1 . 1 . 1 . 1 8"},
            {drums, "K h Kp h K h Kp h"}}},
        {Event::Finale, 8, chorusChords, {
            {saw, chorus},
            {brass, chorus},
            {guitar, power},
            {sparks, "a b c d a b c d a b c d c b a b"},
            {strings, "X"},
            {bass, "1 1 8 1 1 8 1 8"},
            {drums, chorusDrums}}},
        {Event::Ending, 1, "E", {
            {saw, "E5"}, {brass, "E5"}, {guitar, "158"}, {strings, "abcd"}, {bass, "1"}, {drums, "KSC"}}},
    }};
}

/// C major, like the menus' effects.
Score MenuMusic()
{
    constexpr Instrument celesta{kCelesta, -3, 0.5f};
    constexpr Instrument vibes{kVibraphone, -3, 0.5f};
    constexpr Instrument guitar{kNylonGuitar, -9, 0.3f, kG3};
    constexpr Instrument strings{kStrings, -19, 0.6f, kC4};
    constexpr Instrument bass{kUprightBass, -1, 0, kG1};
    constexpr Instrument drums{Instrument::kDrumKit, -5, 0.2f};

    // The letters are the close voicing of the current chord, so this one bar serves every chord
    // of the piece.
    constexpr auto picking = "a b c d - c b c";
    constexpr auto sway = "1 - - 5 5 - - 1";
    constexpr auto brushes = "Kh h Rh Kh Kh h Rh h";

    // Fifteen bars and an ending of one. The middle section has seven, so a line in it must be
    // written with one bar or all seven. The ending sounds for half its bar and rests for the
    // other half, which lets the notes fade before the recording stops.
    return {104, {
        {Event::Verse, 8, "Cmaj7 | Am7 | Dm7 | G7 | Em7 | Am7 | Fmaj7 | Gsus4 G", {
            {celesta, "G4 - C5 - D5 - G5 - | E5 - - - - - . . | A4 - D5 - E5 - A5 - | F5 - - - D5 - . . |"
                      "B4 - E5 - G5 - B5 - | A5 - - G5 E5 - C5 - | A4 - C5 - E5 - - C5 | D5 - - - - - . ."},
            {guitar, picking},
            {bass, sway},
            {drums, brushes}}},
        {Event::Chorus, 7, "Fmaj7 | Em7 | Dm7 | Cmaj7 | Fmaj7 | Em7 | Dm7 G7", {
            {vibes, "A5 - - G5 E5 - C5 - | G5 - - E5 D5 - B4 - | F5 - - E5 D5 - A4 - | E5 - - - - - . . |"
                    "A5 - - G5 A5 - C6 - | B5 - - G5 E5 - G5 - | F5 - A4 - B4 - D5 -"},
            {guitar, picking},
            {strings, "X X"},
            {bass, sway},
            {drums, brushes}}},
        {Event::Ending, 1, "C", {{vibes, "C5 ."}, {guitar, "abcd ."}, {bass, "1 ."}, {drums, "Kr"}}},
    }};
}

/// The opening of the menu's tune.
Score Jingle()
{
    constexpr Instrument marimba{kMarimba, 1, 0.5f};
    constexpr Instrument bells{kGlockenspiel, -9, 0.6f, 0, 12};
    constexpr Instrument harp{kHarp, -9, 0.6f, kC4};
    constexpr Instrument strings{kStrings, -11, 0.6f, kG3};
    constexpr Instrument bass{kFingeredBass, -2, 0, kG1};

    // At 120 a word of the first bar lasts half a second, and the second bar begins two seconds
    // after the first note. The movie times its beats and the emblem by these figures. The sixteen
    // words of the harp spread its chord upwards in steps of an eighth of a second.
    return {120, {
        {Event::Intro, 1, "Gsus4", {
            {marimba, "G4 C5 D5 G5"}, {bells, "G4 C5 D5 G5"}, {strings, "X"}, {kDrumKit, "K . K . K . KM L"}}},
        {Event::Ending, 1, "C", {
            {marimba, "E5"}, {bells, "E5"}, {harp, "a b c d - - - - - - - - - - - -"}, {strings, "abcd"}, {bass, "1"},
            {kDrumKit, "KC"}}},
    }};
}

// clang-format on

int BarsBefore(const Score& score, Event cue)
{
    int bars = 0;
    // at() throws when the score has no such section, which ends the search. Of several sections
    // with the same cue the first counts.
    for (size_t i = 0; score.sections.at(i).cue != cue; ++i)
        bars += score.sections[i].bars;
    return bars;
}

std::vector<int16_t> Record(const Score& score, double start, double seconds, float loudness)
{
    // `seconds` is the length of the whole recording, including the silence before `start`. Every
    // call has a Studio of its own; songs are recorded on several threads at once, so one should
    // not be shared here.
    return MasterMusic(Studio().Record(Perform(score, start), seconds), loudness);
}

}  // namespace

Score ScoreOf(const catalogue::Song& song)
{
    // The order is that of the ids in the catalogue: id 0 is PaperKites. An id past the end
    // throws.
    constexpr std::array kScoresById{PaperKites, NightTram, CometChase};
    Score score = kScoresById.at(song.id)(song.tempo);
    // The charts place the events of the mini game by the bars in the catalogue but take their
    // notes from the score. If the two differed, those events would miss the break.
    Require(BarsBefore(score, Event::Break) == song.breakBar &&
                BarsBefore(score, Event::Finale) == song.breakBar + song.breakBars &&
                BarsBefore(score, Event::Ending) == song.lastBar,
            std::string("the catalogue and the score differ on ") + song.title);
    return score;
}

std::vector<int16_t> RecordSong(const catalogue::Song& song)
{
    // MakeChart() performs the score from the same first beat, which keeps the steps on the notes
    // that are heard.
    return Record(ScoreOf(song), song.kFirstBeat, song.Length(), kSongLoudness);
}

std::vector<int16_t> RecordMenuMusic()
{
    const Score score = MenuMusic();
    // The bars before the ending and the ending itself are 16, so 64 beats, or about 36.9 seconds
    // at 104. Stopping exactly on a bar line keeps the beat if the music is started again at once.
    const int beats = 4 * (BarsBefore(score, Event::Ending) + 1);
    return Record(score, 0.0, beats * 60.0 / score.tempo, kMenuLoudness);
}

std::vector<int16_t> RecordJingle(double seconds)
{
    // The movie counts from the same kJingleFirstNote, so both have to use this constant.
    return Record(Jingle(), kJingleFirstNote, seconds, kMenuLoudness);
}

}  // namespace disc
