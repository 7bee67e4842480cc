#pragma once

// The mixing desk: a channel strip for each voice. Levels are in tenths of a decibel.

#include <array>
#include <cstdint>

struct AXVoice;

/// This level and any below it are silent.
constexpr int32_t MIX_SILENT = -904;

/// Pan runs from 0, left, to 127, right; span from 0, behind the listener, to 127, in front.
constexpr int32_t MIX_CENTRE = 64;
constexpr int32_t MIX_FRONT = 127;

/// Pan keeps the power constant. A stereo output has no rear speakers: it plays what is beside or behind the listener
/// 3 dB below what is in front.
struct MIXChannel {
    int32_t input = 0;
    int32_t auxA = MIX_SILENT;  ///< Taken before the fader.
    int32_t pan = MIX_CENTRE;
    int32_t span = MIX_FRONT;
    int32_t fader = 0;
};

void MIXInit();

/// Takes effect at once, with the remotes silent, whatever the voice's channel held before.
void MIXInitChannel(AXVoice* voice, const MIXChannel& channel);
void MIXReleaseChannel(AXVoice* voice);

// These take effect at the next MIXUpdateSettings, and do nothing on a voice without a channel.
void MIXSetInput(AXVoice* voice, int32_t level);
void MIXSetAuxA(AXVoice* voice, int32_t level);
void MIXSetPan(AXVoice* voice, int32_t pan);
void MIXSetSPan(AXVoice* voice, int32_t span);

/// The level on each remote's speaker, taken before the fader.
void MIXRmtSetVolumes(AXVoice* voice, const std::array<int32_t, 4>& levels);

void MIXUpdateSettings();
