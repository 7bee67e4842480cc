#pragma once

#include "host/audio/Adpcm.h"
#include "host/audio/Sound.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

using Samples = std::vector<int16_t>;

/// One channel of sound at 32 kHz, and what can be measured on it. Times are seconds from its first sample.
struct Signal {
    Samples samples;

    double Duration() const;
    Signal Between(double from, double to) const;

    int Peak() const;

    /// The amplitude of a sine wave of the same power.
    double Level() const;

    /// Of a single tone, in Hz.
    double Frequency() const;

    /// When the first and the last sample beyond `threshold` come; -1 if there is none.
    double Start(int threshold = 0) const;
    double End(int threshold = 0) const;

    /// The samples beyond `threshold` that follow at least `pause` seconds without one.
    std::vector<double> Onsets(int threshold, double pause) const;
};

struct Sound {
    Signal left;
    Signal right;

    Sound() = default;
    explicit Sound(std::span<const host::StereoSample> pairs);

    /// A file made by the script command `record`. Throws if it is anything else.
    static Sound ReadWav(const std::string& path);
};

struct Onset {
    double offset = 0.0;
    double rise = 0.0;  ///< In decibels.
};

/// Where, within 40 ms of `time`, the treble rises most from one 15 ms to the next.
Onset FindOnset(const Signal& signal, double time);

Samples Tone(double hertz, double seconds, double amplitude, double sampleRate = host::kSampleRate);

/// In decibels, over the length of `clean`.
double SignalToNoise(std::span<const int16_t> clean, std::span<const int16_t> noisy);

/// What an independent decoder makes of whole ADPCM frames, starting from silence.
Samples DecodeWithFfmpeg(std::span<const uint8_t> frames, const host::adpcm::Coefficients& coefficients);
