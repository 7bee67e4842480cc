#pragma once

// The two types that only hold attributes: what the games publish, for texts and scripts to read.

#include "engine/core/GDataSetPool.h"
#include "engine/core/GFunctionSet.h"
#include "game/SaveText.h"
#include "game/rhythm/Judgement.h"

struct SongPlayer;

/// One player's results, as last published.
struct SongResults {
    int32_t hitPercentage = 0;  ///< Nothing works it out: it is always published as 0.
    PerJudgement<int32_t> percentages{};
    PerJudgement<int32_t> counts{};
    int32_t health = 0;
    int32_t score = 0;
    int32_t rating = 0;
};

/// Writes a player's results to those attributes of `board` that end in `suffix`. A note must have been spawned.
void PublishResults(GObject& board, const char* suffix, const SongPlayer& player);

/// The one-player results, and the profiles and options of the save text.
struct GRhythmstat_BOP : GRecord {
    static constexpr const char* m_cSetName = "Rhythmstat_BOP";
    static const GDataSetCallbacks m_callbacks;

    SongResults results;
    int32_t level = 4;
    GBool levelChanged;

    int32_t profile = 0;
    GBool profileInUse[kProfileCount];
    char gamerTags[kProfileCount][kGamerTagSize] = {};
    char typedTag[kGamerTagSize] = {};

    int32_t controlScheme = 0;
    int32_t musicVolume = 5;  ///< In tenths, like the next.
    int32_t effectsVolume = 5;
    GBool miniEvents = true;
    GBool tvScreen;
    GBool cutScenes;
    int32_t keys[4] = {-1, -1, -1, -1};

    int32_t lastAnimationKinds[3] = {};  ///< What each of the three singers was last asked to do.
};

struct GRhythmstatMulti_BOP : GRecord {
    static constexpr const char* m_cSetName = "RhythmstatMulti_BOP";
    static const GDataSetCallbacks m_callbacks;

    SongResults results[2];
    int32_t level = 4;
    GBool levelChanged;
};

inline GPools<GRhythmstat_BOP, 1> g_rhythmstats;
inline GPools<GRhythmstatMulti_BOP, 1> g_rhythmstatsMulti;

class GFn_Rhythmstat_BOP : public GFunctionSetOf<GRhythmstat_BOP, GSetType::Rhythmstat_BOP, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
};

class GFn_RhythmstatMulti_BOP : public GFunctionSetOf<GRhythmstatMulti_BOP, GSetType::RhythmstatMulti_BOP, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
};
