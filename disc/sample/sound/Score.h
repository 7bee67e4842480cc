#pragma once

// The notation that the sample disc's music is written in.
//
// A line is bars parted by "|", and a bar is divided evenly among its words. A line shorter than its section repeats.
// "." is a rest and "-" holds the word before it. Any other word is, by the kind of line:
//
//     chords       C  F#m  G7  Am7  Fmaj7  Gsus4
//     a melody     C4 (middle C)  F#5  Bb3
//     a figure     letters for notes of the chord of the moment, struck together:
//                  1 3 5 8 count up from its root; a b c d are its close voicing from below; X is abc
//     drums        letters for the drums struck together (see kDrums in Score.cpp)

#include "disc/sample/Catalogue.h"

#include <string_view>
#include <vector>

namespace disc {

struct Instrument {
    static constexpr int kDrumKit = -1;

    int program;     ///< General MIDI, from 0.
    float level;     ///< Of each note, in decibels. A tune is at about 0.
    float reverb;    ///< How much goes to the room, 0 to 1.
    int lowest = 0;  ///< Figures: the lowest key that a root or a voicing may begin on.
    int transpose = 0;
};

constexpr Instrument kDrumKit{Instrument::kDrumKit, 0.0f, 0.15f};

struct Part {
    Instrument instrument;
    std::string_view line;
};

struct Section {
    catalogue::Event cue;
    int bars;
    std::string_view chords;
    std::vector<Part> parts;  ///< The first is the tune, which the charts follow.
};

struct Score {
    int tempo;
    std::vector<Section> sections;
    double swing = 0.5;  ///< The share of a beat that its first quaver takes.
};

/// One note of a score, as it is played.
struct Note {
    enum class Role { Tune, Kick, Snare, Crash, Backing };

    double beat;  ///< As written, from the start of the score.
    double time;  ///< In seconds, with the swing.
    double length;
    int key;
    Instrument instrument;
    Role role;
    const Section* section;
};

/// Every note in the order of time, with the first beat at `start`. Throws at a word that it cannot read.
std::vector<Note> Perform(const Score& score, double start = 0.0);

}  // namespace disc
