#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

/// The console's 4-bit ADPCM, as effects, streams and movies store it.
///
/// A frame is 8 bytes: a header, with the predictor's index above the scale's exponent, and 14 signed nibbles, the
/// high one first. A sample is its nibble times the scale, plus the prediction from the two samples before it.
namespace host::adpcm {

constexpr uint32_t kFrameBytes = 8;
constexpr uint32_t kFrameSamples = 14;
constexpr uint32_t kFrameNibbles = 16;
constexpr uint32_t kHeaderNibbles = 2;
constexpr uint32_t kPredictorCount = 8;
constexpr int kCoefficientBits = 11;  ///< Coefficients count in 1/2048.

/// For each predictor, the weight of the last sample and that of the one before.
using Coefficients = std::array<int16_t, 2 * kPredictorCount>;

template <class Sample>
struct BasicHistory {
    Sample last = 0;
    Sample beforeLast = 0;
};
using History = BasicHistory<int16_t>;

/// Out of line, so that the usual sample costs a well-predicted branch and the next one need not wait for a clamp.
[[gnu::cold, gnu::noinline]] constexpr int16_t Clip(int64_t sample)
{
    return sample < 0 ? INT16_MIN : INT16_MAX;
}

/// What a frame's header selects.
struct Predictor {
    int64_t lastWeight = 0;
    int64_t beforeLastWeight = 0;
    int32_t scale = 1;

    constexpr Predictor() = default;
    constexpr Predictor(const Coefficients& coefficients, uint8_t header)
        : lastWeight(coefficients[2 * (header >> 4 & 7)]), beforeLastWeight(coefficients[2 * (header >> 4 & 7) + 1]),
          scale(1 << (header & 15))
    {}

    /// The prediction plus `offset`, which joins the sum before the last sample does: that is the one to wait for.
    template <class Sample>
    constexpr int64_t Predict(BasicHistory<Sample> history, int64_t offset = 0) const
    {
        const int64_t known = (offset << kCoefficientBits) + beforeLastWeight * history.beforeLast;
        return (known + lastWeight * history.last) >> kCoefficientBits;
    }

    /// The sample that a nibble of -8 to 7 stands for, which also enters the history.
    template <class Sample>
    constexpr int16_t Decode(int64_t nibble, BasicHistory<Sample>& history) const
    {
        int64_t sample = Predict(history, nibble * scale);
        if (sample < INT16_MIN || sample > INT16_MAX)
            sample = Clip(sample);
        history = {static_cast<Sample>(sample), history.last};
        return static_cast<int16_t>(sample);
    }
};

constexpr int32_t HighNibble(uint8_t byte)
{
    return static_cast<int8_t>(byte) >> 4;
}

constexpr int32_t LowNibble(uint8_t byte)
{
    return static_cast<int8_t>(byte << 4) >> 4;
}

/// An address counts nibbles from the start of the data, headers included.
constexpr uint32_t AddressOfSample(uint32_t sample)
{
    return sample / kFrameSamples * kFrameNibbles + kHeaderNibbles + sample % kFrameSamples;
}

/// The bytes of the whole frames that hold so many samples.
constexpr size_t BytesForSamples(size_t samples)
{
    return (samples + kFrameSamples - 1) / kFrameSamples * kFrameBytes;
}

/// Fills `out` with the samples from `address` on, all of which lie in one frame.
inline void DecodeWithinFrame(const uint8_t* data, uint32_t address, const Coefficients& coefficients, History& history,
                              std::span<int16_t> out)
{
    const uint8_t* frame = data + address / kFrameNibbles * kFrameBytes;
    const Predictor predictor(coefficients, frame[0]);

    // Each sample waits for the one before: at full width, and in registers, they have nothing to convert in between.
    BasicHistory<int64_t> recent{history.last, history.beforeLast};
    if (out.size() == kFrameSamples) {
#pragma GCC unroll 7
        for (uint32_t i = 0; i < kFrameSamples / 2; ++i) {
            const uint8_t byte = frame[1 + i];
            out[2 * i] = predictor.Decode(HighNibble(byte), recent);
            out[2 * i + 1] = predictor.Decode(LowNibble(byte), recent);
        }
    } else {
        for (int16_t& sample : out) {
            const uint8_t byte = data[address / 2];
            sample = predictor.Decode(address++ % 2 ? LowNibble(byte) : HighNibble(byte), recent);
        }
    }
    history = {static_cast<int16_t>(recent.last), static_cast<int16_t>(recent.beforeLast)};
}

/// Fills `out` with the first samples of `data`.
inline void Decode(const uint8_t* data, const Coefficients& coefficients, History& history, std::span<int16_t> out)
{
    for (size_t first = 0; first < out.size(); first += kFrameSamples, data += kFrameBytes) {
        const size_t count = std::min<size_t>(kFrameSamples, out.size() - first);
        DecodeWithinFrame(data, kHeaderNibbles, coefficients, history, out.subspan(first, count));
    }
}

}  // namespace host::adpcm
