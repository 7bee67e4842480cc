#pragma once

#include "platform/audio/Audio3D.h"
#include "platform/audio/AudioName.h"

#include <cstdint>

struct AXVoice;

/// Identifies the sounds that one call of ZRAudio::HoldStreams or HoldAll has paused.
enum class AudioHold : uint32_t { None };

/// One of the audio service's effect voices. The pool never moves, so a pointer to one stays valid until Shutdown,
/// but the voice is used again once its effect has ended.
struct SFXVoice {
    static constexpr int32_t kNoController = -1;

    SFXVoice* next = nullptr;  ///< In the free queue or the playing list.
    int32_t effectIndex = -1;
    AudioName effectName;  ///< Of the effect that plays, never of its variation group.
    AudioName category;
    AudioName bankName;
    float volume = 0.0f;
    float baseVolume = 0.0f;  ///< The effect's own volume, before its category and its distance.
    uint32_t sampleRate = 0;  ///< After pitch variation.
    int32_t mixerPan = 0;
    int32_t mixerSpan = 0;
    _Audio3D source;
    AXVoice* consoleVoice = nullptr;     ///< Null once the sound has ended, or if none was free.
    int32_t controller = kNoController;  ///< The remote whose speaker plays it.
    AudioHold hold = AudioHold::None;
    bool is3D = false;
    bool wet = false;
    bool playing = false;  ///< Whether it held a console voice at the last update.
    bool paused = false;
};
