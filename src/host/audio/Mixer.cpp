/*
 * Sums the voices into stereo samples, in slices of at most one audio frame, and lets the aux
 * callback work on the buses before they are rounded. Render takes no lock itself: its caller must
 * hold it.
 */
#include "host/audio/Mixer.h"

#include <algorithm>

namespace host {
namespace {

constinit Mixer g_mixer;

int16_t ToSample(float value)
{
    // Clamping comes first because casting a float that is out of range is undefined.
    const float clipped = std::clamp(value, -32768.0f, 32767.0f);
    return static_cast<int16_t>(clipped + (clipped < 0.0f ? -0.5f : 0.5f));
}

}  // namespace

Mixer& TheMixer()
{
    return g_mixer;
}

void Mixer::Render(std::span<StereoSample> out, int64_t position)
{
    while (!out.empty()) {
        const auto count = static_cast<uint32_t>(std::min<size_t>(out.size(), kAudioFrameSamples));
        MixerBuses buses{};
        for (MixerVoice& voice : voices)
            voice.Mix(buses, position, count);
        if (auxCallback)
            auxCallback({buses.send, count}, buses.left, buses.right, auxContext);

        for (uint32_t i = 0; i < count; ++i)
            out[i] = {ToSample(buses.left[i]), ToSample(buses.right[i])};
        out = out.subspan(count);
        position += count;
    }
}

}  // namespace host
