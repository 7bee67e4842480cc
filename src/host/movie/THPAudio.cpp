/*
 * Turns one ADPCM block into stereo samples. The header is checked against both spans before a
 * frame is read, then each side is decoded in its own pass into its member of the pairs.
 * Coefficients and history come from the block itself, so nothing carries over between calls.
 */
#include "host/audio/Adpcm.h"
#include "host/movie/THP.h"

namespace {

using namespace host::adpcm;
using host::StereoSample;

constexpr size_t kCoefficientsAt = 8;
constexpr size_t kHistoryAt = kCoefficientsAt + 2 * sizeof(Coefficients);
constexpr size_t kFramesAt = kHistoryAt + 2 * sizeof(History);

int16_t I16(const uint8_t* bytes)
{
    return static_cast<int16_t>(bytes[0] << 8 | bytes[1]);
}

uint32_t U32(const uint8_t* bytes)
{
    // The inner cast keeps a negative low half from spreading ones over the high half: 00 01 80 00
    // gives 0x00018000.
    return static_cast<uint32_t>(I16(bytes)) << 16 | static_cast<uint16_t>(I16(bytes + 2));
}

void DecodeChannel(const uint8_t* block, size_t channel, size_t channelSize, std::span<StereoSample> out,
                   int16_t StereoSample::*side)
{
    Coefficients coefficients;
    for (size_t i = 0; i < coefficients.size(); ++i)
        coefficients[i] = I16(block + kCoefficientsAt + channel * sizeof coefficients + 2 * i);
    const uint8_t* past = block + kHistoryAt + channel * sizeof(History);
    History history{I16(past), I16(past + 2)};

    const uint8_t* frame = block + kFramesAt + channel * channelSize;
    for (size_t first = 0; first < out.size(); first += kFrameSamples, frame += kFrameBytes) {
        int16_t samples[kFrameSamples];
        Decode(frame, coefficients, history, samples);
        // The last frame is decoded whole, but only the samples that `out` has room for are kept.
        for (size_t i = 0; i < kFrameSamples && first + i < out.size(); ++i)
            out[first + i].*side = samples[i];
    }
}

}  // namespace

std::optional<uint32_t> THPAudioDecode(std::span<StereoSample> out, std::span<const uint8_t> block)
{
    if (block.size() < kFramesAt)
        return std::nullopt;
    const size_t channelSize = U32(&block[0]);
    const uint32_t count = U32(&block[4]);
    // The second channel starts `channelSize` bytes after the first, so this sum bounds both.
    if (count > out.size() || channelSize + BytesForSamples(count) > block.size() - kFramesAt)
        return std::nullopt;

    DecodeChannel(block.data(), 0, channelSize, out.first(count), &StereoSample::left);
    // A size of 0 makes the right side reuse channel 0, with its coefficients and history too.
    DecodeChannel(block.data(), channelSize ? 1 : 0, channelSize, out.first(count), &StereoSample::right);
    return count;
}
