#pragma once

// The voice library: 96 ADPCM voices, mixed to stereo at 32 kHz.
//
// What is set on a voice reaches the mixer as one change at the end of the audio frame, and is heard a fixed time after
// the frame's last AXSetVoiceState. Voices that are started together thus start on the same sample.
// A voice that goes on from where it stood after more than half a second stopped does so a television frame later
// still; one that is given a new address to play from starts at the usual time.

#include "host/audio/Adpcm.h"
#include "host/audio/Sound.h"

#include <cstdint>
#include <span>

struct AXVoice;

constexpr uint32_t AX_MAX_VOICES = 96;
constexpr uint32_t AX_PRIORITY_NODROP = 31;

/// One source sample for each sample of the output, as 16.16.
constexpr uint32_t AX_UNIT_RATIO = 0x10000;

enum class AXVoiceState { Stopped, Running };

/// At its loop point a normal voice takes the loop's history; a streaming one keeps its own.
enum class AXVoiceType { Normal, Stream };

enum class AXSrcType { None, Linear };

/// Where a voice's samples are. Addresses count nibbles from `data`; each is that of a sample, and none lies beyond
/// the end. The memory is not touched once the voice has been freed.
struct AXVoiceAddr {
    const uint8_t* data = nullptr;
    bool looped = false;
    uint32_t loopAddress = 0;
    uint32_t endAddress = 0;  ///< The last sample that is played.
    uint32_t currentAddress = 0;
};

struct AXVoiceAdpcm {
    host::adpcm::Coefficients coefficients{};
    host::adpcm::History history;      ///< At the current address.
    host::adpcm::History loopHistory;  ///< At the loop address.
};

/// Linear gains.
struct AXVoiceMix {
    float left = 0.0f;
    float right = 0.0f;
    float send = 0.0f;  ///< To the auxiliary callback.

    bool operator==(const AXVoiceMix&) const = default;
};

using AXFrameCallback = void (*)();

/// Is given the voice that has been taken from its owner. Freeing it is allowed, but not needed.
using AXDropCallback = void (*)(void* voice);

/// Adds an effect's answer to `send` into `left` and `right`, each as long. Runs on the sound device's thread.
using AXAuxCallback = void (*)(std::span<const float> send, float* left, float* right, void* context);

/// Takes over the audio DMA, which AIInit has prepared, and starts it.
void AXInit();
void AXQuit();

/// The callback runs as an interrupt, once in every audio frame. Null for none. Answers the one before.
AXFrameCallback AXRegisterCallback(AXFrameCallback callback);

/// Once this returns, the former callback is no longer running.
void AXRegisterAuxACallback(AXAuxCallback callback, void* context);

/// A stopped, silent voice. With none free, the oldest of the lowest priority below `priority` is dropped; else null.
AXVoice* AXAcquireVoice(uint32_t priority, AXDropCallback onDrop, void* userContext);

/// Silences the voice at once.
void AXFreeVoice(AXVoice* voice);

/// From 0 to AX_MAX_VOICES - 1.
uint32_t AXGetVoiceIndex(const AXVoice* voice);
void* AXGetVoiceContext(const AXVoice* voice);

/// A voice that is not looped stops by itself at its end. A stopped voice keeps its position.
AXVoiceState AXGetVoiceState(const AXVoice* voice);

/// The address of the next sample to be mixed.
uint32_t AXGetVoiceCurrentAddr(const AXVoice* voice);

void AXSetVoiceState(AXVoice* voice, AXVoiceState state);
void AXSetVoiceType(AXVoice* voice, AXVoiceType type);
void AXSetVoiceAddr(AXVoice* voice, const AXVoiceAddr& address);
void AXSetVoiceAdpcm(AXVoice* voice, const AXVoiceAdpcm& adpcm);
void AXSetVoiceSrcType(AXVoice* voice, AXSrcType type);

/// Source samples for each sample of the output, at most 8: as 16.16, or as a number.
void AXSetVoiceSrc(AXVoice* voice, uint32_t ratio);
void AXSetVoiceSrcRatio(AXVoice* voice, float ratio);

void AXSetVoiceMix(AXVoice* voice, const AXVoiceMix& mix);

/// The remotes' speakers are heard from the middle of the main output, through the voices that are switched on here.
void AXSetVoiceRmtOn(AXVoice* voice, bool on);
void AXSetVoiceRmtMix(AXVoice* voice, float gain);
