/*
 * Turns each voice's levels and positions into the linear gains that AX takes. The setters only
 * store a value in the voice's strip and mark the strip as changed; MIXUpdateSettings later hands
 * AX the gains of the marked strips. MIXInitChannel does not wait for that.
 */
#include "host/audio/MIX.h"

#include "host/audio/AX.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct Strip {
    AXVoice* voice = nullptr;  ///< Null while the strip is not in use.
    MIXChannel channel;
    int32_t remoteLevel = MIX_SILENT;
    bool changed = false;
};

std::array<Strip, AX_MAX_VOICES> g_strips;

Strip& StripOf(const AXVoice* voice)
{
    return g_strips[AXGetVoiceIndex(voice)];
}

float Gain(int32_t level)
{
    // Dividing by 200 makes tenths of a decibel an exponent of amplitude: -60 gives about 0.5. The
    // cut-off gives an exact 0.
    return level <= MIX_SILENT ? 0.0f : static_cast<float>(std::pow(10.0, level / 200.0));
}

/// A pan or a span as 0 to 1, with the centre at exactly a half.
float Fraction(int32_t position)
{
    const auto offset = static_cast<float>(std::clamp(position, 0, MIX_FRONT) - MIX_CENTRE);
    // The sides differ in length, so each is divided by its own: 0 gives 0, 64 gives 0.5 and 127
    // gives 1.
    return 0.5f + 0.5f * offset / (offset < 0.0f ? MIX_CENTRE : MIX_FRONT - MIX_CENTRE);
}

void Apply(Strip& strip)
{
    const MIXChannel& channel = strip.channel;
    const float input = Gain(channel.input);
    const float output = input * Gain(channel.fader);
    const float right = Fraction(channel.pan);
    const float front = std::max(Fraction(channel.span), 0.5f);

    // The squares of left and right add up to output squared times front, whatever the pan. At the
    // centre and in front, each gets 0.707 of the output.
    AXSetVoiceMix(strip.voice, {.left = output * std::sqrt((1.0f - right) * front),
                                .right = output * std::sqrt(right * front),
                                .send = input * Gain(channel.auxA)});
    AXSetVoiceRmtMix(strip.voice, input * Gain(strip.remoteLevel));
    strip.changed = false;
}

void Set(AXVoice* voice, int32_t MIXChannel::*field, int32_t value)
{
    Strip& strip = StripOf(voice);
    strip.changed |= std::exchange(strip.channel.*field, value) != value;
}

}  // namespace

void MIXInit()
{
    g_strips = {};
}

void MIXInitChannel(AXVoice* voice, const MIXChannel& channel)
{
    Apply(StripOf(voice) = {.voice = voice, .channel = channel});
}

void MIXReleaseChannel(AXVoice* voice)
{
    StripOf(voice) = {};
}

void MIXSetInput(AXVoice* voice, int32_t level)
{
    Set(voice, &MIXChannel::input, level);
}

void MIXSetAuxA(AXVoice* voice, int32_t level)
{
    Set(voice, &MIXChannel::auxA, level);
}

void MIXSetPan(AXVoice* voice, int32_t pan)
{
    Set(voice, &MIXChannel::pan, pan);
}

void MIXSetSPan(AXVoice* voice, int32_t span)
{
    Set(voice, &MIXChannel::span, span);
}

void MIXRmtSetVolumes(AXVoice* voice, const std::array<int32_t, 4>& levels)
{
    // All four speakers come out of the one pair that the host has.
    Strip& strip = StripOf(voice);
    strip.remoteLevel = *std::max_element(levels.begin(), levels.end());
    strip.changed = true;
}

void MIXUpdateSettings()
{
    for (Strip& strip : g_strips) {
        // A setter may have marked a strip that has no voice, and Apply would pass that null on to
        // AX.
        if (strip.voice && strip.changed)
            Apply(strip);
    }
}
