#pragma once

#include "engine/core/GObjectRef.h"
#include "engine/core/containers/CFixedList.h"

#include <cstdint>

class GSequence;

/// How a sequence is played.
struct GPlayback {
    float speed = 0.0f;     ///< Frames a second.
    bool loop = false;      ///< At an end, go on from the other. Wins over `pingPong`.
    bool pingPong = false;  ///< At an end, turn round.
    bool reverse = false;
};

/// Plays the sequences of all scopes. No script runs from it.
class GSequence_Player {
public:
    static constexpr int32_t kMaxPlaying = 64;

    /// Plays a sequence on `object`, from frame 1 or in reverse from its end, however often it is playing already.
    /// Nothing happens for a null sequence or when there is no room.
    void StartSequence(const GSequence* sequence, GObject* object, const GPlayback& playback);

    /// Stops one playing of the sequence.
    void StopSequence(const GSequence* sequence);
    void StopEverywhere(const GSequence& sequence);

    /// Stops every sequence that has a channel for the object.
    void StopSequenceObj(const GObject& object);

    void ResetNonLooping();
    void Reset() { m_playing.Clear(); }

    /// Advances the sequences and writes their values. If `zoneOwner` has an asset zone, only that zone's advance.
    void Update(float dt, GObject* zoneOwner = nullptr);

    int32_t GetCount() const { return m_playing.GetCount(); }

private:
    struct SSequenceLink {
        /// False once it has played to its end.
        bool Advance(float dt);

        /// Whether nothing is left for it to animate because its objects have been removed.
        bool IsOrphaned() const;

        const GSequence* sequence = nullptr;
        GObjectRef object;
        float frame = 0.0f;
        GPlayback playback;
        bool playedOnObject = false;
    };

    CFixedList_Static<SSequenceLink, kMaxPlaying> m_playing;
};

extern GSequence_Player g_sequencePlayer;
