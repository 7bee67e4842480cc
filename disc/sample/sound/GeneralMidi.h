#pragma once

/// The programs of General MIDI that the scores use.
namespace disc::midi {

constexpr int kPiano = 0;
constexpr int kElectricPiano = 4;
constexpr int kCelesta = 8;
constexpr int kGlockenspiel = 9;
constexpr int kVibraphone = 11;
constexpr int kMarimba = 12;
constexpr int kNylonGuitar = 24;
constexpr int kSteelGuitar = 25;
constexpr int kJazzGuitar = 26;
constexpr int kOverdrivenGuitar = 29;
constexpr int kUprightBass = 32;
constexpr int kFingeredBass = 33;
constexpr int kPickedBass = 34;
constexpr int kHarp = 46;
constexpr int kStrings = 48;
constexpr int kBrass = 61;
constexpr int kAltoSax = 65;
constexpr int kFlute = 73;
constexpr int kSquareLead = 80;
constexpr int kSawLead = 81;

// Keys that figures are placed above.
constexpr int kG1 = 31;
constexpr int kE2 = 40;
constexpr int kG3 = 55;
constexpr int kC4 = 60;
constexpr int kE4 = 64;

}  // namespace disc::midi
