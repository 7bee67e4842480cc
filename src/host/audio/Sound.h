#pragma once

#include <cstdint>

namespace host {

constexpr uint32_t kSampleRate = 32000;

/// The sample pairs of one audio frame: 3 ms.
constexpr uint32_t kAudioFrameSamples = 96;

struct StereoSample {
    int16_t left = 0;
    int16_t right = 0;

    bool operator==(const StereoSample&) const = default;
};

}  // namespace host
