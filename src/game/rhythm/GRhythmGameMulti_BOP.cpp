/*
 * Runs the two-player game. Registration ties the record's fields to named attributes, through
 * which scripts set the game up and read it. While "pActive" is set, each frame first drops killed
 * notes once for both players, then gives player 0 and player 1 a full turn each: fetch the due
 * chart record, update the controls, play the record, sweep the notes and judge strikes. The
 * ending belongs to both players and waits until both charts have run out.
 */
#include "game/rhythm/GRhythmGameMulti_BOP.h"

#include "game/AttributeName.h"
#include "game/WiiControlData.h"

namespace {

constexpr int32_t kBothPlayers[] = {0, 1};

void GRhythmGameMulti_BOP_Register(GObject& object, GDataSet& set)
{
    GFn_RhythmGameMulti_BOP(object, set).Register();
}

void GRhythmGameMulti_BOP_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool flag)
{
    if (!flag)
        GFn_RhythmGameMulti_BOP(object, set).Update(dt);
}

}  // namespace

const GDataSetCallbacks GRhythmGameMulti_BOP::m_callbacks = {
    .Register = GRhythmGameMulti_BOP_Register,
    .Update = GRhythmGameMulti_BOP_Update,
    .GetPriority = GFn_RhythmGameMulti_BOP::GetPriority,
};

void GFn_RhythmGameMulti_BOP::Register()
{
    GRhythmGameMulti_BOP& game = Data();

    // Names count players from 0 but lanes from 1: "nt%d%dTpt" for player 1 and lane index 0 gives
    // "nt11Tpt". The member pointer chooses which field of the lane is bound.
    const auto bindLanes = [&](const char* format, auto field) {
        for (const int32_t player : kBothPlayers) {
            for (int32_t lane = 0; lane < kLaneCount; ++lane)
                Bind(AttributeName(format, player, lane + 1), Player(player).lanes[lane].*field);
        }
    };

    Bind("pActive", game.active);
    Bind("pNotes", game.finished);
    Bind("numTrks", game.laneCount);
    bindLanes("nt%d%dTpt", &NoteLane::noteTemplate);
    bindLanes("hz%d%dTpt", &NoteLane::hitZone);
    BindWindows();
    // These two names count players from 1, unlike the others here: "scoreP1" is the score of
    // player 0.
    Bind("scoreP1", Player(0).score);
    Bind("scoreP2", Player(1).score);
    BindPoints();
    for (const int32_t player : kBothPlayers) {
        Player(player).health = GRhythmGameMulti_BOP::kStartingHealth;
        Bind(AttributeName("health%d", player), Player(player).health);
        Bind(AttributeName("hlthMx%d", player), Player(player).maxHealth);
        Bind(AttributeName("hlthAd%d", player), Player(player).healthGain);
        Bind(AttributeName("hlthSb%d", player), Player(player).healthLoss);
    }
    Bind("dirNam", game.folder);
    Bind("sngNam", game.song);
    Bind("diffP0", Player(0).difficulty);
    Bind("diffP1", Player(1).difficulty);
    for (const int32_t player : kBothPlayers) {
        for (int32_t lane = 0; lane < kLaneCount; ++lane) {
            Bind(AttributeName("note%d%dx", player, lane + 1), Player(player).lanes[lane].start.x);
            Bind(AttributeName("note%d%dy", player, lane + 1), Player(player).lanes[lane].start.y);
        }
    }
    bindLanes("offst%d%d", &NoteLane::leadTime);
    for (const int32_t player : kBothPlayers) {
        // Despite its spelling, "pthlth" is bound to the player's finish, not to health.
        Bind(AttributeName("pthlth%d", player), Player(player).finish);
        Bind(AttributeName("srtscl%d", player), Player(player).startScale);
        Bind(AttributeName("alphln%d", player), Player(player).fadeIn);
    }
    Bind("zncolor", game.tintsNotes);
    for (const int32_t player : kBothPlayers) {
        Combo& combo = Player(player).combo;
        Bind(AttributeName("htCmbo%d", player), combo.hits);
        Bind(AttributeName("htCbSt%d", player), combo.threshold);
        Bind(AttributeName("htCbLm%d", player), combo.limit);
        Bind(AttributeName("htCbMp%d", player), combo.multiplier);
    }

    // The combo behaviours are not among these. They run only if another of the object's sets has brought them.
    RegisterBehaviors();

    gWiiControl.Init();
}

void GFn_RhythmGameMulti_BOP::Update(float dt)
{
    if (!Data().active)
        return;

    ForgetKilledNotes();
    for (const int32_t player : kBothPlayers)
        TakeTurn(player, dt);
}

void GFn_RhythmGameMulti_BOP::TakeTurn(int32_t player, float dt)
{
    const std::optional<DueRecord> record = SpawnNoteReady(player);
    gWiiControl.Update(player, dt);
    if (record)
        PlayRecord(player, *record);
    SweepNotes(player);

    // This is part of each turn, so scenes see "lastNt" twice a frame.
    if (Player(0).chart.IsAtEnd() && Player(1).chart.IsAtEnd())
        RunEnding();

    for (int32_t track = 0; track < kTrackCount; ++track)
        CheckNoteHit(player, track);
}

void GFn_RhythmGameMulti_BOP::RunEnding()
{
    // While the last notes still travel, only "lastNt" runs. Once they are gone, both players'
    // results are written again on each turn for as long as the game stays active, so this step
    // must bear repeating.
    if (IsNoteOver()) {
        for (const int32_t player : kBothPlayers)
            writeStats(player);
        Data().finished = true;
    }
    Object().ExecuteBehavior("lastNt");
}

void GFn_RhythmGameMulti_BOP::CheckNoteHit(int32_t player, int32_t track)
{
    // Update tests "pActive" only once, before both turns. It is tested again here because a
    // behaviour such as "lastNt" may have cleared it since, and then no more strikes may count in
    // this frame.
    if (!Data().active || !AccelHit(track, player))
        return;
    // A strike in a lane without a candidate does nothing here.
    if (GObject* note = FindCandidate(player, track))
        NoteHit(player, *note);
}
