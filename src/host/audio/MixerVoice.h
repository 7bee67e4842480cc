#pragma once

#include "host/audio/AX.h"

#include <cstdint>
#include <optional>
#include <span>

namespace host {

/// What the voices of one audio frame are summed into.
struct MixerBuses {
    float left[kAudioFrameSamples];
    float right[kAudioFrameSamples];
    float send[kAudioFrameSamples];
};

struct VoiceSettings {
    AXVoiceAddr sound;
    adpcm::Coefficients coefficients{};
    adpcm::History loopHistory;
    AXVoiceType type = AXVoiceType::Normal;
    AXSrcType resampling = AXSrcType::Linear;
    uint32_t ratio = AX_UNIT_RATIO;
    AXVoiceMix mix;
};

/// News for a voice. What the voice moves on by itself is only overwritten when it is given.
struct VoiceUpdate {
    VoiceSettings settings;
    std::optional<uint32_t> address;
    std::optional<adpcm::History> history;
    std::optional<AXVoiceState> state;
};

/// One voice as the mixer has it: a decoder, a resampler and three gains.
class MixerVoice {
public:
    /// Lets the update take effect at sample `due` of the output, or at once if that has been mixed already.
    void Schedule(const VoiceUpdate& update, int64_t due);

    /// Both count a scheduled update as done.
    AXVoiceState State() const;
    uint32_t Address() const;

    /// Adds `count` samples, at most an audio frame, the first of which is sample `position` of the output.
    void Mix(MixerBuses& buses, int64_t position, uint32_t count);

private:
    void Apply(const VoiceUpdate& update);
    void MixRange(MixerBuses& buses, uint32_t first, uint32_t count);
    void Decode(std::span<int16_t> out);

    /// Fills a whole frame: the voice's next `count` samples from `first` on, and silence around them.
    void Resample(float* samples, uint32_t first, uint32_t count);

    /// Mixes the samples that fall into a change of gain, and takes them out of `samples`.
    void MixRamp(MixerBuses& buses, float* samples, uint32_t first, uint32_t count);

    VoiceSettings m_settings;
    std::optional<VoiceUpdate> m_scheduled;
    int64_t m_due = 0;

    bool m_running = false;
    uint32_t m_address = 0;
    adpcm::History m_history;

    // The last output lay m_phase, from just above 0 up to a unit, of the way from m_previous to m_current.
    uint32_t m_phase = AX_UNIT_RATIO;
    int16_t m_previous = 0;
    int16_t m_current = 0;

    AXVoiceMix m_gains;  ///< On their way to those of the settings.
    uint32_t m_rampLeft = 0;
};

}  // namespace host
