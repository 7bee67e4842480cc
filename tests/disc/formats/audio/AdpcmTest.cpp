/*
 * Checks the ADPCM code against FFmpeg as an independent decoder. One test decodes random frames
 * with both decoders and wants identical samples; the other encodes known sounds, lets FFmpeg
 * decode them and measures the noise, so an error shared by the project's encoder and decoder
 * cannot hide.
 */
#include "disc/formats/audio/AdpcmEncoder.h"
#include "tests/support/Sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

namespace adpcm = host::adpcm;

Samples Decode(const disc::Bytes& frames, const adpcm::Coefficients& coefficients)
{
    Samples samples(frames.size() / adpcm::kFrameBytes * adpcm::kFrameSamples);
    adpcm::History history;
    adpcm::Decode(frames.data(), coefficients, history, samples);
    return samples;
}

/// Two seconds of bass, plucked chords with overtones, a kick drum and a hi-hat of white noise.
Samples Music()
{
    // A fixed seed gives the same noise in each run, which keeps the measured ratio repeatable.
    std::minstd_rand random(1);
    Samples samples(2 * host::kSampleRate);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double time = static_cast<double>(i) / host::kSampleRate;
        // Restarts every half second, and the sines with it, so each beat begins with a fresh
        // attack.
        const double sinceBeat = std::fmod(time, 0.5);
        const double root = time < 1.0 ? 220.0 : 293.7;
        const auto sine = [&](double hertz) { return std::sin(2.0 * std::numbers::pi * hertz * sinceBeat); };
        double value = 5000.0 * sine(root / 4) + 9000.0 * sine(60.0) * std::exp(-25.0 * sinceBeat);
        for (const double interval : {1.0, 1.26, 1.5, 4.0}) {
            for (int overtone = 1; overtone <= 6; ++overtone)
                value += 2500.0 / overtone * sine(root * interval * overtone) * std::exp(-2.0 * overtone * sinceBeat);
        }
        // Noise from -2000 to 2000, struck anew every quarter second and faded quickly.
        value += (static_cast<int>(random() % 4001) - 2000) * std::exp(-60.0 * std::fmod(time, 0.25));
        samples[i] = static_cast<int16_t>(value);
    }
    return samples;
}

TEST(Adpcm, ArbitraryFramesDecodeAsFfmpegDecodesThem)
{
    // Every predictor and every scale, so that much of it clips.
    const adpcm::Coefficients coefficients{0,     0,    2048, 0,    4096, -2048, 3900, -1900,
                                           -1800, -700, 1024, 1024, 1,    -1,    3,    2047};
    std::minstd_rand random(7);
    disc::Bytes frames(8 * 4000);
    // The first byte of each 8-byte frame is its header. Keeping it below 128 limits the predictor
    // in its upper half to 0 to 7, matching the eight pairs of coefficients; the other bytes may
    // hold any value.
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<uint8_t>(random() % (i % 8 ? 256 : 128));
    // Comparing inside EXPECT_TRUE keeps a failure from printing the long sample lists.
    EXPECT_TRUE(Decode(frames, coefficients) == DecodeWithFfmpeg(frames, coefficients));
}

TEST(Adpcm, SoundsComeBackFromEncodingWithLittleNoise)
{
    const struct {
        const char* name;
        Samples samples;
        double decibels;
    } cases[] = {
        {"music", Music(), 30.0},
        {"a tone at full scale", Tone(440.0, 0.3, 32767.0), 60.0},
        {"a high tone, which fixed predictors would miss", Tone(11000.0, 0.3, 20000.0), 55.0},
        {"less than a frame", {100, -200, 300}, 18.0},
    };
    for (const auto& c : cases) {
        // The coefficients are fitted to the very sound that is encoded, so each case has its own.
        const adpcm::Coefficients coefficients = disc::FitAdpcmCoefficients({c.samples});
        const double ratio =
            SignalToNoise(c.samples, DecodeWithFfmpeg(disc::EncodeAdpcm(c.samples, coefficients), coefficients));
        EXPECT_GE(ratio, c.decibels) << c.name;
        RecordProperty(c.name, static_cast<int>(ratio));
    }
}

}  // namespace
