#pragma once

#include "platform/audio/SFXVoice.h"

#include <cstdint>

struct _WiiStreamBuffer;

/// A stream from its start until it is ended, or an update finds it finished.
struct _AudioStream {
    enum class State : uint32_t { Idle = 0, Playing = 2, Stopped = 3, Restarting = 4, Paused = 5 };

    uint32_t id = 0;
    AudioName name;           ///< As it was asked for, be that a group's. Emptied at the end, unless it loops.
    FixedName<127> file;      ///< Without its extension.
    StreamBankName bankName;  ///< The stream bank that was current when it started.
    AudioName category;
    float volume = 0.0f;
    float baseVolume = 0.0f;  ///< Before its category and its distance.
    bool loop = false;
    bool wet = false;

    bool is3D = false;
    _Audio3D source;
    int32_t mixerPan = 0;
    int32_t mixerSpan = 0;

    State state = State::Idle;
    bool startPending = true;     ///< Until the first block has arrived.
    bool pauseRequested = false;  ///< Holds for a stream that is not running too: it will come up paused.
    bool discError = false;       ///< A read has failed, and the main thread has yet to report it.
    AudioHold hold = AudioHold::None;
    _WiiStreamBuffer* buffer = nullptr;  ///< The back end's: the file, the buffers and the voices.
};
