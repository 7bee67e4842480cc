#pragma once

#include "engine/core/GObjectRef.h"
#include "game/rhythm/ChartReader.h"
#include "game/rhythm/SongClock.h"
#include "game/rhythm/SongStats.h"
#include "platform/util/math/Vector.h"

#include <array>
#include <optional>

/// The way that the notes of one lane take.
struct NoteLane {
    /// Takes the lane's length and slope from where it ends. Which way it runs is settled by its number alone.
    void Measure(int32_t number, const Vector2& end);

    Vector2 PositionAt(float progress) const;

    GObjectRef noteTemplate;
    GObjectRef hitZone;
    Vector2 start{0, 0};
    float leadTime = 0.0f;  ///< Seconds from the start to the hit zone.

    float length = 0.0f;
    Vector2 direction{0, 0};
};

/// A run of hits.
struct Combo {
    int32_t hits = 0;
    int32_t threshold = 3;   ///< A longer run than this is a combo.
    int32_t limit = 10;      ///< For scripts.
    int32_t multiplier = 1;  ///< Of the points. Scripts raise it, and a miss puts it back.
};

/// A record whose time has come.
struct DueRecord : ChartRecord {
    float spawnTime = 0.0f;  ///< When its note was to set out, in seconds of the song.
    float lateness = 0.0f;   ///< How long ago that was.
};

/// All that a rhythm game keeps for one player.
struct SongPlayer {
    static constexpr int32_t kSlotsPerTrack = 222;
    using Track = std::array<GObjectRef, kSlotsPerTrack>;

    /// Puts the clock and the combo back to where a song begins. The score and the statistics are the game's to reset.
    void Reset();

    /// Keeps the song's time, and takes the chart's next record if it is due. No record is due while `stalled`.
    std::optional<DueRecord> StepChart(double now, bool stalled);

    /// The fifth track has a lane of no length.
    const NoteLane& GetLane(int32_t track) const;

    bool HasNotes() const;

    void AddPoints(int32_t points);
    void GainHealth();
    void LoseHealth();

    // What the scene sets up
    char difficulty[32] = {};  ///< The end of the chart's name.
    NoteLane lanes[kLaneCount];
    float finish = 1.5f;      ///< The progress at which a note is done.
    float startScale = 0.0f;  ///< Of a note at progress 0.
    float fadeIn = 0.0f;      ///< The progress at which a note has become opaque.
    int32_t maxHealth = 100;
    int32_t healthGain = 2;
    int32_t healthLoss = 4;

    // The song under way
    ChartReader chart;
    SongClock clock;
    Track tracks[kTrackCount];  ///< The notes that are on their way. A free slot is null.
    int32_t score = 0;
    int32_t health = 0;
    Combo combo;
    SongStats stats;
};
