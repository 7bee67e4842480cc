/*
 * Measures recorded sound and makes reference sound to compare it with. Sound splits stereo pairs
 * into two Signals, whose methods turn sample positions into seconds by the host's rate. The free
 * functions look for onsets, synthesise tones, compute a signal-to-noise ratio and have ffmpeg
 * decode ADPCM frames as a second opinion.
 */
#include "tests/support/Sound.h"

#include "disc/formats/ByteWriter.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>
#include <stdexcept>

// The loops over samples go through plain pointers: tests are not optimised, and recordings run to minutes.

namespace {

double TimeOf(size_t sample)
{
    return static_cast<double>(sample) / host::kSampleRate;
}

}  // namespace

double Signal::Duration() const
{
    return TimeOf(samples.size());
}

Signal Signal::Between(double from, double to) const
{
    const auto at = [&](double time) {
        // Times beyond either end are moved to that end, so a range may reach past the recording
        // and just comes out shorter. `from` must not come after `to`.
        return samples.begin() + std::clamp<long>(std::lround(time * host::kSampleRate), 0, std::ssize(samples));
    };
    return {Samples(at(from), at(to))};
}

int Signal::Peak() const
{
    int peak = 0;
    // std::abs works on an int here, so -32768 gives 32768 without overflow.
    for (const int16_t sample : samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

double Signal::Level() const
{
    double energy = 0.0;
    for (const double sample : samples)
        energy += sample * sample;
    // A sine of amplitude A has a mean square of A² / 2, hence the factor 2. A square wave of 1000
    // therefore measures about 1414. There has to be at least one sample.
    return std::sqrt(2.0 * energy / static_cast<double>(samples.size()));
}

double Signal::Frequency() const
{
    std::vector<double> rises;
    for (size_t i = 1; i < samples.size(); ++i) {
        // Places each upward zero crossing between two samples by a straight line: from -100 to
        // 300 it lies 300 / 400, or 0.75, of a sample before the second. This makes the result
        // finer than whole samples allow.
        if (samples[i - 1] < 0 && samples[i] >= 0)
            rises.push_back(TimeOf(i) - TimeOf(1) * samples[i] / (samples[i] - samples[i - 1]));
    }
    // A number of crossings spans one period fewer: 11 of them over 0.1 s are 10 periods, or 100
    // Hz. Fewer than two span none, which gives 0.
    return rises.size() < 2 ? 0.0 : static_cast<double>(rises.size() - 1) / (rises.back() - rises.front());
}

double Signal::Start(int threshold) const
{
    const auto found = std::find_if(samples.begin(), samples.end(), [=](int s) { return std::abs(s) > threshold; });
    return found == samples.end() ? -1.0 : TimeOf(found - samples.begin());
}

double Signal::End(int threshold) const
{
    const auto found = std::find_if(samples.rbegin(), samples.rend(), [=](int s) { return std::abs(s) > threshold; });
    // Turns the reverse iterator into an index: in 10 samples, a match on the last has a distance
    // of 10 from rend, and so index 9.
    return found == samples.rend() ? -1.0 : TimeOf(samples.rend() - found - 1);
}

std::vector<double> Signal::Onsets(int threshold, double pause) const
{
    std::vector<double> onsets;
    // As if a loud sample had come just one pause before the start, so that sound at time 0 counts
    // as an onset.
    double lastLoud = -pause;
    const int16_t* data = samples.data();
    for (size_t i = 0, count = samples.size(); i < count; ++i) {
        if (data[i] <= threshold && data[i] >= -threshold)
            continue;
        if (TimeOf(i) - lastLoud >= pause)
            onsets.push_back(TimeOf(i));
        // Moves on with every loud sample, not only with onsets: the pause is counted from the end
        // of a sound, and a long tone gives one onset.
        lastLoud = TimeOf(i);
    }
    return onsets;
}

Sound::Sound(std::span<const host::StereoSample> pairs) : left{Samples(pairs.size())}, right{Samples(pairs.size())}
{
    int16_t* toLeft = left.samples.data();
    int16_t* toRight = right.samples.data();
    for (const host::StereoSample *pair = pairs.data(), *end = pair + pairs.size(); pair != end; ++pair) {
        *toLeft++ = pair->left;
        *toRight++ = pair->right;
    }
}

Sound Sound::ReadWav(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    char header[44] = {};
    file.read(header, sizeof header);
    uint32_t bytes = 0;
    // The size of the data stands in the last four bytes of the 44-byte header, and covers both
    // channels.
    std::memcpy(&bytes, header + 40, sizeof bytes);

    Samples values(bytes / sizeof(int16_t));
    file.read(reinterpret_cast<char*>(values.data()), bytes);
    // A short read sets the fail bit, and anything left after the data makes peek return something
    // other than EOF, so the size has to fit the file exactly.
    if (!file || file.peek() != EOF || std::memcmp(header + 8, "WAVE", 4) != 0)
        throw std::runtime_error(path + " is not a whole recording");
    // Views the interleaved values as pairs without copying; the constructor copies them into the
    // channels before `values` goes.
    return Sound({reinterpret_cast<const host::StereoSample*>(values.data()), values.size() / 2});
}

Onset FindOnset(const Signal& signal, double time)
{
    constexpr int kMillisecond = host::kSampleRate / 1000;
    // The windows reach 55 ms to either side, and one sample more at the front, with no check of
    // the bounds: `time` has to be at least that far from both ends of the signal.
    const int16_t* const moment = &signal.samples[std::lround(time * host::kSampleRate)];
    const auto energy = [&](int from, int to) {
        // Starting from 1 keeps silence from dividing by zero or taking the logarithm of 0.
        // Summing the squared differences between neighbours, not the samples, is what favours the
        // treble.
        double sum = 1.0;
        for (const int16_t* x = moment + from * kMillisecond; x < moment + to * kMillisecond; ++x)
            sum += double(x[0] - x[-1]) * (x[0] - x[-1]);
        return sum;
    };
    Onset best;
    for (int at = -40; at <= 40; ++at) {
        // Compares the 15 ms after each point with the 15 ms before it: 100 times the energy is a
        // rise of 20 dB. The earliest of equal rises wins, and if nothing rises both fields stay
        // 0.
        if (const double rise = 10.0 * std::log10(energy(at, at + 15) / energy(at - 15, at)); rise > best.rise)
            best = {at / 1000.0, rise};
    }
    return best;
}

// Starts at phase 0. `amplitude` must not exceed 32767, or the samples do not fit their type.
Samples Tone(double hertz, double seconds, double amplitude, double sampleRate)
{
    Samples samples(std::lround(seconds * sampleRate));
    const double step = 2.0 * std::numbers::pi * hertz / sampleRate;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(step * static_cast<double>(i))));
    return samples;
}

double SignalToNoise(std::span<const int16_t> clean, std::span<const int16_t> noisy)
{
    double signal = 0.0;
    double noise = 0.0;
    // `noisy` has to be at least as long as `clean`. An error of a tenth of the amplitude
    // throughout gives 20 dB, and two equal signals that are not silent give infinity.
    for (size_t i = 0; i < clean.size(); ++i) {
        signal += std::pow(clean[i], 2);
        noise += std::pow(clean[i] - noisy[i], 2);
    }
    return 10.0 * std::log10(signal / noise);
}

Samples DecodeWithFfmpeg(std::span<const uint8_t> frames, const host::adpcm::Coefficients& coefficients)
{
    // "GENH" is a plain container that tells ffmpeg the codec, here adpcm_thp, and where its coefficients are.
    constexpr uint32_t kCodec = 12, kPacketSize = 0x8000, kCoefficientsAt = 0x40, kDataAt = 0x60;
    // Dividing first leaves out a frame that is not whole.
    const size_t sampleCount = frames.size() / host::adpcm::kFrameBytes * host::adpcm::kFrameSamples;
    disc::ByteWriter file(std::endian::little);
    // Written little-endian, the first number comes out as the letters G, E, N, H.
    file.U32(0x484E4547).U32(1).U32(kPacketSize).U32(host::kSampleRate).U32(-1).U32(sampleCount).U32(kCodec);
    file.U32(kDataAt).U32(kDataAt).U32(kCoefficientsAt).PadTo(kCoefficientsAt);
    // Each coefficient goes high byte first, unlike the rest of the header: 0x1234 becomes 12 34.
    for (const int16_t coefficient : coefficients)
        file.U8(coefficient >> 8).U8(coefficient & 0xFF);

    const TempFolder folder;
    const std::string command = "ffmpeg -nostdin -v error -f genh -i '" + folder.Write("in", file.Raw(frames).Data()) +
                                "' -f s16le '" + folder.Path("out") + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);

    Samples samples(sampleCount);
    std::ifstream decoded(folder.Path("out"), std::ios::binary);
    // Fails if there are fewer samples than the frames hold; any beyond that are not looked at.
    if (!decoded.read(reinterpret_cast<char*>(samples.data()), std::ssize(samples) * 2))
        throw std::runtime_error("ffmpeg decoded too few samples");
    return samples;
}
