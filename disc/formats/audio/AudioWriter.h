#pragma once

// Sound banks, stream banks and streams. Names have at most 15 characters: the game could not find a longer one again.
// Volumes run from -100 to 0, where -10 is half the amplitude. A bank's categories are those that its sounds name.

#include "disc/formats/ByteWriter.h"
#include "host/audio/Adpcm.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace disc {

/// One name for several effects or streams, of which one is picked at each play.
struct VariationGroup {
    enum class Mode : uint32_t { Uniform = 0, First = 1, Shuffled = 2 };

    std::string name;
    std::vector<std::string> members;
    Mode mode = Mode::Uniform;  ///< Streams are always picked uniformly.

    /// If neither is 0, an effect's rate varies either way by up to half their span, in steps of 12 Hz.
    int32_t pitchLower = 0;
    int32_t pitchUpper = 0;
};

struct SoundEffect {
    std::string name;
    std::vector<int16_t> samples;  ///< Mono.
    std::string category;
    float volume = 0.0f;
    uint32_t sampleRate = 32000;
    bool loop = false;
};

/// A ".SBK" file for "audio/sfx".
struct SoundBank {
    std::vector<SoundEffect> effects;
    std::vector<VariationGroup> groups;
};

struct StreamEntry {
    std::string name;
    std::string file;  ///< Without its ".adp".
    std::string category;
    float volume = 0.0f;
};

/// A ".STB" file for "audio/streams".
struct StreamBank {
    std::vector<StreamEntry> streams;
    std::vector<VariationGroup> groups;
};

Bytes WriteSoundBank(const SoundBank& bank);
Bytes WriteStreamBank(const StreamBank& bank);

/// An ".adp" file for "audio/streams", from two channels of one length. The game plays their average from the middle.
/// Only at 32000 Hz does it do so without resampling.
Bytes WriteStream(std::span<const int16_t> left, std::span<const int16_t> right, uint32_t sampleRate = 32000);

/// The same from channels that are encoded already.
Bytes WriteEncodedStream(std::span<const uint8_t> left, std::span<const uint8_t> right,
                         const host::adpcm::Coefficients& coefficients, uint32_t sampleRate = 32000);

}  // namespace disc
