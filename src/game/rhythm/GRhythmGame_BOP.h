#pragma once

#include "game/GameGlobals.h"
#include "game/rhythm/MiniEvent.h"
#include "game/rhythm/RhythmGame.h"

#include <memory>

class GFn_Note_BOP;

/// The one-player game. It ends with its chart, or when health runs out, and publishes its results as it goes.
struct GRhythmGame_BOP : RhythmGameRecord {
    static constexpr const char* m_cSetName = "RhythmGame_BOP";
    static const GDataSetCallbacks m_callbacks;

    using NoteView = GFn_Note_BOP;
    static constexpr GSetType kType = GSetType::RhythmGame_BOP;
    static constexpr int32_t kPlayers = 1;
    static constexpr int32_t kStartingHealth = 50;
    static constexpr bool kMissCostsHealth = true;
    static constexpr bool kJudgesInactiveNotes = false;
    static constexpr bool kNotesCatchUp = false;
    static constexpr float kNoteScaleAtHitZone = 1.5f;
    static constexpr const char* kStatsObject = kStatsObjectName;
    static constexpr const char* kStatsSuffixes[kPlayers] = {""};

    SongPlayer players[kPlayers];
    GBool inputDisabled;
    GBool autoplay;
    GBool spawningDisabled;  ///< Notes are counted, but do not appear.
    int32_t loopBreak = 0;   ///< Frames of the ending. Health that comes back resumes the chart, not this count.

    /// It lies apart from the record, which may move under the scripts that the event runs.
    std::unique_ptr<MiniEvent> miniEvent = std::make_unique<MiniEvent>();
};

inline GPools<GRhythmGame_BOP, 1> g_rhythmgames;

class GFn_RhythmGame_BOP : public GFn_RhythmGameOf<GRhythmGame_BOP> {
public:
    using GFn_RhythmGameOf::GFn_RhythmGameOf;

    void Register();

    /// Loads the song that the attributes name, and clears "pActive": the song begins when a script sets it.
    void Start();

    void Update(float dt);

private:
    bool IsChartOver() const;
    void StepChart();
    void RunEnding();
    void CheckNoteHit(int32_t track);
};
