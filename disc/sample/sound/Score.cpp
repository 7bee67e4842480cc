/*
 * Turns written lines of music into a list of timed notes. Perform() goes through the sections and
 * their parts, ReadLine() cuts each line into words with a beat and a length, SecondsAt() turns
 * beats into seconds, and Strike() reads a word as drums, a melody note or a figure and adds a
 * note for each key. Words count their beats from the start of the section, notes from the start
 * of the score. Notes keep a pointer to their section, so the score has to outlive them.
 */
#include "disc/sample/sound/Score.h"

#include "disc/formats/Require.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace disc {
namespace {

constexpr int kOctave = 12;
constexpr double kBeatsInBar = 4.0;
constexpr double kSoundingShare = 0.92;  // of a note's written length, so that repeated notes are heard apart
constexpr float kOffBeatLevel = -1.5f;

// `level` is added to that of the kit. The role decides what the charts make of a stroke: 'S' and
// 's' strike the same key, but only 'S' is a Snare, while 's' stays Backing and never becomes a
// step.
struct Drum {
    char letter;
    int key;
    float level;
    Note::Role role = Note::Role::Backing;
};

constexpr Drum kDrums[] = {
    {'K', 36, 2.0f, Note::Role::Kick},
    {'S', 38, -2.0f, Note::Role::Snare},
    {'R', 37, -8.0f, Note::Role::Snare},  // on the rim
    {'C', 49, -11.0f, Note::Role::Crash},
    {'s', 38, -11.0f},  // a soft snare
    {'h', 42, -22.0f},  // hi-hat, closed
    {'o', 46, -20.0f},  // and open
    {'r', 51, -20.0f},  // ride cymbal
    {'t', 54, -21.0f},  // tambourine
    {'p', 39, -9.0f},   // clap
    {'H', 48, -3.0f},   // high, middle and low tom
    {'M', 45, -3.0f},
    {'L', 41, -2.0f},
    {'w', 76, -4.0f},  // wood block, high and low
    {'v', 77, -4.0f},
    {'<', 29, 0.0f},  // a record, pushed and pulled
    {'>', 30, 0.0f},
};

// Distances in semitones above the root. In a sus4 the fourth stands in as the `third`; the fifth
// is the same for every kind.
struct ChordKind {
    std::string_view suffix;
    int third;
    int seventh;  ///< 0 for none.
};

constexpr ChordKind kChordKinds[] = {
    {"", 4, 0}, {"m", 3, 0}, {"sus4", 5, 0}, {"7", 4, 10}, {"m7", 3, 10}, {"maj7", 4, 11},
};
constexpr int kFifth = 7;

/// A word with its place in the section, in beats.
struct Word {
    std::string_view text;
    double beat;
    double length;
};

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t from = 0; from < text.size();) {
        // After the last separator find() gives npos, which min() turns into the end of the text.
        // Empty pieces are dropped, so lines may be padded with spaces to align them.
        const size_t to = std::min(text.find(separator, from), text.size());
        if (to > from)
            pieces.push_back(text.substr(from, to - from));
        from = to + 1;
    }
    return pieces;
}

std::vector<Word> ReadLine(std::string_view line, int bars)
{
    const std::vector<std::string_view> written = Split(line, '|');
    // A line of four bars fits a section of eight and is played twice; one of three would not fit.
    // The test for an empty line comes first because the remainder would otherwise divide by zero.
    Require(!written.empty() && bars % written.size() == 0, "this line does not fit its section: " + std::string(line));

    std::vector<Word> words;
    for (int bar = 0; bar < bars; ++bar) {
        const std::vector<std::string_view> steps = Split(written[bar % written.size()], ' ');
        // Allows 1, 2, 3, 4, 6, 8, 12, 16, 24 or 48 words in a bar.
        Require(!steps.empty() && 48 % steps.size() == 0, "a bar of this line is uneven: " + std::string(line));
        const double length = kBeatsInBar / steps.size();
        for (size_t i = 0; i < steps.size(); ++i) {
            // A hold lengthens the last word even across a bar line.
            if (steps[i] == "-" && !words.empty())
                words.back().length += length;
            else
                words.push_back({steps[i], kBeatsInBar * bar + length * i, length});
        }
    }
    // Rests are dropped only now, because a "-" after a "." has to lengthen the rest and not the
    // note before it.
    std::erase_if(words, [](const Word& word) { return word.text == "."; });
    return words;
}

/// Takes a note's name off the front of `text`, and gives its semitones above C.
int TakePitchClass(std::string_view& text)
{
    // The place of a letter in this string is its number of semitones: C is 0, E is 4, F is 5 and
    // B is 11.
    const size_t natural = std::string_view("C D EF G A B").find(text.front());
    Require(natural != std::string_view::npos, "not a note: " + std::string(text));
    const int accidental = text.substr(1).starts_with('#') - text.substr(1).starts_with('b');
    text.remove_prefix(accidental ? 2 : 1);
    return static_cast<int>(natural) + accidental;
}

int MelodyKey(std::string_view text)
{
    const int pitchClass = TakePitchClass(text);
    // C4 gives 0 + 12 * 5 = 60, and Bb3 gives 10 + 12 * 4 = 58.
    return pitchClass + kOctave * (std::stoi(std::string(text)) + 1);
}

int LowestKeyFrom(int lowest, int pitchClass)
{
    // The remainder of a negative number is negative in C++, hence the second round. For a C from
    // 55 up, -55 % 12 is -7, which becomes 5 and gives key 60.
    return lowest + ((pitchClass - lowest) % kOctave + kOctave) % kOctave;
}

std::vector<int> FigureKeys(std::string_view figure, std::string_view chord, int lowest)
{
    // This also strips the root from `chord`, so that only the suffix is left for the search
    // below.
    const int root = LowestKeyFrom(lowest, TakePitchClass(chord));
    const auto* kind = std::ranges::find(kChordKinds, chord, &ChordKind::suffix);
    Require(kind != std::end(kChordKinds), "not a kind of chord: " + std::string(chord));

    // Keeping every chord within one octave leads each voice by the shortest way. A seventh takes the place of the
    // root, which the bass has anyway.
    std::array voices{root + kind->seventh, root + kind->third, root + kFifth};
    for (int& voice : voices)
        voice = LowestKeyFrom(lowest, voice);
    // For G7 from key 55 the voices are 65, 59 and 62, sorted to 59, 62 and 65; `d` is then 71.
    std::ranges::sort(voices);

    constexpr std::string_view kLetters = "1358abcd";
    const std::array choices{root,      root + kind->third, root + kFifth, root + kOctave,
                             voices[0], voices[1],          voices[2],     voices[0] + kOctave};
    std::vector<int> keys;
    // A letter outside kLetters gives npos, at which at() throws.
    for (const char letter : figure == "X" ? "abc" : figure)
        keys.push_back(choices.at(kLetters.find(letter)));
    return keys;
}

std::string_view ChordAt(const Section& section, double beat)
{
    std::string_view current;
    for (const Word& chord : ReadLine(section.chords, section.bars)) {
        if (chord.beat <= beat)
            current = chord.text;
    }
    return current;
}

double SecondsAt(const Score& score, double beat)
{
    const double whole = std::floor(beat);
    const double part = beat - whole;
    // The first half of a beat is stretched to the share in `swing` and the second squeezed into
    // the rest, while whole beats stay put. With a swing of 0.64, beat 1.5 is played at 1.64; with
    // 0.5 nothing moves.
    const double swung = part < 0.5 ? 2.0 * part * score.swing : 1.0 - 2.0 * (1.0 - part) * (1.0 - score.swing);
    return (whole + swung) * 60.0 / score.tempo;
}

/// Adds `note` once for each key that the word stands for.
void Strike(const Word& word, Note note, std::vector<Note>& notes)
{
    // A copy, because `note` is changed for each drum and the levels would otherwise add up from
    // one letter to the next.
    const Instrument instrument = note.instrument;
    if (instrument.program == Instrument::kDrumKit) {
        for (const char letter : word.text) {
            const Drum* drum = std::ranges::find(kDrums, letter, &Drum::letter);
            Require(drum != std::end(kDrums), "not drums: " + std::string(word.text));
            note.key = drum->key;
            note.role = drum->role;
            note.instrument.level = instrument.level + drum->level;
            notes.push_back(note);
        }
        return;
    }
    // Figures use digits, small letters and X, so a capital from A to G can only be a melody note.
    const bool isMelody = word.text.front() >= 'A' && word.text.front() <= 'G';
    for (const int key : isMelody ? std::vector{MelodyKey(word.text)}
                                  : FigureKeys(word.text, ChordAt(*note.section, word.beat), instrument.lowest)) {
        note.key = key + instrument.transpose;
        notes.push_back(note);
    }
}

}  // namespace

std::vector<Note> Perform(const Score& score, double start)
{
    std::vector<Note> notes;
    double firstBeat = 0.0;
    for (const Section& section : score.sections) {
        for (const Part& part : section.parts) {
            for (const Word& word : ReadLine(part.line, section.bars)) {
                const double beat = firstBeat + word.beat;
                const double time = SecondsAt(score, beat);
                // The first part of a section is the tune. Strike() replaces this role for drums,
                // and fills in the key.
                Note note{.beat = beat,
                          .time = start + time,
                          .length = kSoundingShare * (SecondsAt(score, beat + word.length) - time),
                          .instrument = part.instrument,
                          .role = &part == &section.parts.front() ? Note::Role::Tune : Note::Role::Backing,
                          .section = &section};
                if (beat != std::floor(beat))
                    note.instrument.level += kOffBeatLevel;
                Strike(word, note, notes);
            }
        }
        firstBeat += kBeatsInBar * section.bars;
    }
    // Time never runs backwards as beats go up, so this is the order of time too. Notes on one
    // beat keep the order of their parts.
    std::ranges::stable_sort(notes, {}, &Note::beat);
    return notes;
}

}  // namespace disc
