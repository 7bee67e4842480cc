#pragma once

#include "host/audio/AX.h"
#include "host/home/HomeMenu.h"

namespace host {

/// Plays the Home menu's sounds. A sound file is a run of clips at the mixer's rate, each of them big-endian: 16 ADPCM
/// coefficients of 16 bits, a count of samples of 32, and the frames.
class MenuSounds {
public:
    /// Whether the file begins with that many whole clips.
    static bool Holds(std::span<const uint8_t> file, int clips);

    /// The first file holds Open and Choose; the second Move, for the remote's speaker. Both are played in place.
    void Load(std::span<const uint8_t> file, std::span<const uint8_t> speakerFile);

    /// Silences them, after which the files may go.
    void Unload();

    void Play(MenuSound sound);

private:
    struct Clip {
        AXVoiceAdpcm adpcm;
        AXVoiceAddr address;
        AXVoice* voice = nullptr;
    };

    /// Takes a clip off the front of `file`. It has no data if the file is too short.
    static Clip ReadClip(std::span<const uint8_t>& file);

    std::array<Clip, 3> m_clips;  ///< By MenuSound.
};

}  // namespace host
