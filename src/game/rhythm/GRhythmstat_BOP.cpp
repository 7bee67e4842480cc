/*
 * Binds the results, profiles and options to named attributes, and publishes a player's results by
 * those same names. Registration and publishing both walk the figures through one template, so a
 * name that is bound is also the name that is written. Publishing goes through the board's
 * attributes rather than its record, and so serves the one-player and the two-player board alike,
 * told apart by a suffix.
 */
#include "game/rhythm/GRhythmstat_BOP.h"

#include "game/AttributeName.h"
#include "game/GameGlobals.h"
#include "game/SaveLines.h"
#include "game/rhythm/GRhythmGameMulti_BOP.h"
#include "platform/util/String.h"

namespace {

// Great and Good take two letters because they share their first. With suffix "1", Great gives
// "GrPer1" and "GrHit1".
constexpr PerJudgement<const char*> kJudgementPrefixes{"P", "Gr", "Go", "M"};

/// Calls `visit(name, field)` for each of the results but the rating, in the order of their attributes.
template <class Visit>
void ForEachFigure(SongResults& results, const char* suffix, Visit visit)
{
    visit(AttributeName("HitPer%s", suffix), results.hitPercentage);
    // Two loops, not one, so that all the percentages come before the first count. Merging them
    // would change the order in which the attributes are bound.
    for (const Judgement judgement : kJudgements)
        visit(AttributeName("%sPer%s", kJudgementPrefixes[judgement], suffix), results.percentages[judgement]);
    for (const Judgement judgement : kJudgements)
        visit(AttributeName("%sHit%s", kJudgementPrefixes[judgement], suffix), results.counts[judgement]);
    visit(AttributeName("CHea%s", suffix), results.health);
    visit(AttributeName("CScore%s", suffix), results.score);
}

/// The first player's, by which the second is rated too.
int32_t GetDifficulty()
{
    // Without the "Variables_z0" object, kAbsentInt goes to the rating as the difficulty.
    const GObject* variables = GetGlobalObject("Variables_z0");
    return variables ? variables->GetAttributeVal_Int("p1diff") : kAbsentInt;
}

// Both types only hold attributes, so neither has an Update.

void GRhythmstat_BOP_Register(GObject& object, GDataSet& set)
{
    GFn_Rhythmstat_BOP(object, set).Register();
}

void GRhythmstatMulti_BOP_Register(GObject& object, GDataSet& set)
{
    GFn_RhythmstatMulti_BOP(object, set).Register();
}

}  // namespace

void PublishResults(GObject& board, const char* suffix, const SongPlayer& player)
{
    // The hit percentage is not named here, so it keeps its default of 0. The struct is a local
    // copy, so changing it leaves the player untouched.
    SongResults results{
        .percentages = player.stats.GetPercentages(),
        .counts = player.stats.counts,
        .health = player.health,
        .score = player.score,
        .rating = player.stats.GetRating(GetDifficulty()),
    };
    ForEachFigure(results, suffix, [&board](std::string_view name, int32_t value) { board.SetAttrib(name, value); });
    // The rating is left out of ForEachFigure because the one-player board binds it later, after
    // the profile flags, and not next to the other figures.
    board.SetAttrib(AttributeName("Rate%s", suffix), results.rating);
}

const GDataSetCallbacks GRhythmstat_BOP::m_callbacks = {
    .Register = GRhythmstat_BOP_Register,
    .GetPriority = GFn_Rhythmstat_BOP::GetPriority,
};

const GDataSetCallbacks GRhythmstatMulti_BOP::m_callbacks = {
    .Register = GRhythmstatMulti_BOP_Register,
    .GetPriority = GFn_RhythmstatMulti_BOP::GetPriority,
};

void GFn_Rhythmstat_BOP::Register()
{
    GRhythmstat_BOP& stats = Data();
    // The empty suffix gives plain names such as "PPer" and "CScore".
    ForEachFigure(stats.results, "", [this](std::string_view name, int32_t& field) { Bind(name, field); });
    Bind("TLevel", stats.level);
    Bind("TChange", stats.levelChanged);
    Bind("Prof", stats.profile);
    Bind("ConSch", stats.controlScheme);
    for (size_t profile = 0; profile < kProfileCount; ++profile)
        Bind(kProfileInUseAttributes[profile], stats.profileInUse[profile]);
    Bind("Rate", stats.results.rating);
    Bind(kTypedTagAttribute, stats.typedTag);
    for (size_t profile = 0; profile < kProfileCount; ++profile) {
        // The record's tags start empty, so each profile gets its default tag here. The typed tag
        // gets none.
        String::Copy(stats.gamerTags[profile], GetDefaultGamerTag(profile));
        Bind(kGamerTagAttributes[profile], stats.gamerTags[profile]);
    }
    Bind("MusicV", stats.musicVolume);
    Bind("SFXVol", stats.effectsVolume);
    Bind("miEvent", stats.miniEvents);
    Bind("TvScr", stats.tvScreen);
    Bind("CutSce", stats.cutScenes);
    // Gives "hKey1" to "hKey4", in the order of the array. Each key holds -1 until it is set.
    for (int32_t number = 1; int32_t & key : stats.keys)
        Bind(AttributeName("hKey%d", number++), key);
}

void GFn_RhythmstatMulti_BOP::Register()
{
    GRhythmstatMulti_BOP& stats = Data();
    // The suffixes come from the game's own table, indexed by player, so the array of results must
    // not be longer than that table. Player 1's Good count becomes "GoHit1".
    for (int32_t player = 0; SongResults & results : stats.results) {
        const char* suffix = GRhythmGameMulti_BOP::kStatsSuffixes[player++];
        ForEachFigure(results, suffix, [this](std::string_view name, int32_t& field) { Bind(name, field); });
        // Here each rating directly follows its player's figures, so "Rate0" is bound before
        // "HitPer1".
        Bind(AttributeName("Rate%s", suffix), results.rating);
    }
    Bind("TLevel", stats.level);
    Bind("TChange", stats.levelChanged);
}
