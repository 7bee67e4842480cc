#pragma once

#include "host/audio/MixerVoice.h"

#include <array>
#include <mutex>

namespace host {

/// The voices as they sound. Whoever needs samples renders them, be it the sound device on its own thread or the audio
/// interrupt, so everything here is done under the lock.
struct Mixer {
    /// Fills `out`, whose first element is sample `position` of the output.
    void Render(std::span<StereoSample> out, int64_t position);

    std::mutex lock;
    std::array<MixerVoice, AX_MAX_VOICES> voices;
    AXAuxCallback auxCallback = nullptr;
    void* auxContext = nullptr;
};

Mixer& TheMixer();

}  // namespace host
