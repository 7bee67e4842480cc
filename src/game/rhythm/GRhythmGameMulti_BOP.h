#pragma once

#include "game/rhythm/RhythmGame.h"

class GFn_NoteMulti_BOP;

/// The two-player game: one song, with a chart and lanes for each player. Nobody loses health, and the results are
/// published only at the end.
struct GRhythmGameMulti_BOP : RhythmGameRecord {
    static constexpr const char* m_cSetName = "RhythmGameMulti_BOP";
    static const GDataSetCallbacks m_callbacks;

    using NoteView = GFn_NoteMulti_BOP;
    static constexpr GSetType kType = GSetType::RhythmGameMulti_BOP;
    static constexpr int32_t kPlayers = 2;
    static constexpr int32_t kStartingHealth = 100;
    static constexpr bool kMissCostsHealth = false;
    static constexpr bool kJudgesInactiveNotes = true;
    static constexpr bool kNotesCatchUp = true;  ///< A note is told how late it was spawned.
    static constexpr float kNoteScaleAtHitZone = 1.0f;
    static constexpr const char* kStatsObject = "RhythmGameStatsMulti_z1";
    static constexpr const char* kStatsSuffixes[kPlayers] = {"0", "1"};

    SongPlayer players[kPlayers];
};

inline GPools<GRhythmGameMulti_BOP, 1> g_rhythmgameMulti;

class GFn_RhythmGameMulti_BOP : public GFn_RhythmGameOf<GRhythmGameMulti_BOP> {
public:
    using GFn_RhythmGameOf::GFn_RhythmGameOf;

    void Register();

    /// Loads the song that the attributes name. Unlike the one-player game's, it leaves "pActive" as it is.
    void Start() { BeginSong(); }

    void Update(float dt);

private:
    void TakeTurn(int32_t player, float dt);
    void RunEnding();
    void CheckNoteHit(int32_t player, int32_t track);
};
