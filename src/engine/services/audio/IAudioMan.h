#pragma once

#include "engine/services/audio/GMovingSoundMan.h"

/// The mid-layer's way to the sounds that follow objects.
class IAudioMan {
public:
    /// The object's sounds play on, but no longer move.
    void StopAudioForObject(const GObject& object) const { g_movingSounds.StopSounds(object); }
};

inline IAudioMan g_IAudioMan;
