/*
 * Runs the one-player game. Each frame updates the mini event first, even while the game is
 * inactive, and then, if "pActive" is set, updates the controls, steps the chart, sweeps the
 * notes, handles the ending and judges strikes. That order lets health lost in the sweep start the
 * ending in the same frame. Data() is fetched anew at each use, because the record may move when
 * scripts run.
 */
#include "game/rhythm/GRhythmGame_BOP.h"

#include "game/AttributeName.h"
#include "game/WiiControlData.h"
#include "game/rhythm/GNote_BOP.h"

namespace {

/// For how many frames the last notes may travel on after the chart has ended.
constexpr int32_t kEndingFrames = 100;

void GRhythmGame_BOP_Register(GObject& object, GDataSet& set)
{
    GFn_RhythmGame_BOP(object, set).Register();
}

void GRhythmGame_BOP_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool flag)
{
    if (!flag)
        GFn_RhythmGame_BOP(object, set).Update(dt);
}

}  // namespace

const GDataSetCallbacks GRhythmGame_BOP::m_callbacks = {
    .Register = GRhythmGame_BOP_Register,
    .Update = GRhythmGame_BOP_Update,
    .GetPriority = GFn_RhythmGame_BOP::GetPriority,
};

void GFn_RhythmGame_BOP::Register()
{
    GRhythmGame_BOP& game = Data();
    SongPlayer& player = Player();
    player.health = GRhythmGame_BOP::kStartingHealth;

    const auto bindLanes = [&](const char* format, auto field) {
        for (int32_t lane = 0; lane < kLaneCount; ++lane)
            Bind(AttributeName(format, lane + 1), player.lanes[lane].*field);
    };

    Bind("pActive", game.active);
    Bind("pNotes", game.finished);
    Bind("numTrks", game.laneCount);
    bindLanes("nt%dTplt", &NoteLane::noteTemplate);
    bindLanes("hz%dTplt", &NoteLane::hitZone);
    BindWindows();
    Bind("score", player.score);
    BindPoints();
    Bind("health", player.health);
    Bind("hlthMax", player.maxHealth);
    Bind("hlthAdd", player.healthGain);
    Bind("hlthSub", player.healthLoss);
    Bind("dirName", game.folder);
    Bind("sngName", game.song);
    Bind("difName", player.difficulty);
    for (int32_t lane = 0; lane < kLaneCount; ++lane) {
        Bind(AttributeName("note%dx", lane + 1), player.lanes[lane].start.x);
        Bind(AttributeName("note%dy", lane + 1), player.lanes[lane].start.y);
    }
    bindLanes("offset%d", &NoteLane::leadTime);
    Bind("pthlnth", player.finish);
    Bind("strtscl", player.startScale);
    Bind("alphln", player.fadeIn);
    Bind("zncolor", game.tintsNotes);
    Bind("htCmbo", player.combo.hits);
    Bind("htCbSt", player.combo.threshold);
    Bind("htCbLm", player.combo.limit);
    Bind("htCbMp", player.combo.multiplier);
    Bind("dInput", game.inputDisabled);
    Bind("eAutoP", game.autoplay);
    Bind("dSpawn", game.spawningDisabled);

    RegisterBehaviors();
    // The game brings its combo behaviours itself, whereas the two-player game relies on another
    // set for them.
    for (const char* name : {"htCbBeg", "htCbHit", "htCbEnd"})
        Object().RegisterBehavior(name);

    gWiiControl.Init();
    // The script actions and Update reach the event through this global, so the game registered
    // last owns the one they act on. The event's destructor clears it again.
    gMiniEvent = game.miniEvent.get();
}

void GFn_RhythmGame_BOP::Start()
{
    BeginSong();
    Data().active = false;
    // Without this, the ending frames counted in an earlier song would still stand, and could cut
    // short the travel of the new song's last notes.
    Data().loopBreak = 0;
}

void GFn_RhythmGame_BOP::Update(float dt)
{
    if (gMiniEvent)
        gMiniEvent->Update();
    if (!Data().active)
        return;

    gWiiControl.Update(0, dt);
    ForgetKilledNotes();
    StepChart();
    // RunEnding raises the count after this sweep, so the sweep sees the ending frames before the
    // current one. The limit is thus first passed in the 102nd ending frame, when the count is
    // 101.
    if (SweepNotes(0, Data().loopBreak > kEndingFrames))
        writeStats();
    if (IsChartOver())
        RunEnding();

    // Autoplay overrides "dInput": with both set, notes are still struck.
    if (!Data().inputDisabled || Data().autoplay) {
        for (int32_t track = 0; track < kTrackCount; ++track)
            CheckNoteHit(track);
    }
}

bool GFn_RhythmGame_BOP::IsChartOver() const
{
    return Player().chart.IsAtEnd() || Player().health <= 0;
}

void GFn_RhythmGame_BOP::StepChart()
{
    // With "dSpawn" set, a note is counted instead of played, and records that are not notes still
    // play. The count matters because publishing results requires that a note has been spawned.
    const std::optional<DueRecord> record = SpawnNoteReady(0);
    if (record && record->IsNote() && Data().spawningDisabled)
        ++Player().stats.notesSpawned;
    else if (record)
        PlayRecord(0, *record);
}

void GFn_RhythmGame_BOP::RunEnding()
{
    ++Data().loopBreak;
    if (IsNoteOver())
        Data().finished = true;
    // Scenes get "lastNt" on each frame of the ending, not once.
    Object().ExecuteBehavior("lastNt");
}

void GFn_RhythmGame_BOP::CheckNoteHit(int32_t track)
{
    const GFn_Note_BOP note(FindCandidate(0, track));
    if (!note || !Data().active)
        return;

    // Autoplay waits for the far end of the Perfect window, and so nearly always gets a Great.
    const bool struck =
        Data().autoplay ? note.Data().progress >= Data().windows.to[Judgement::Perfect] : AccelHit(track, 0);
    // With the default windows, autoplay leaves a note at 1.005 alone and strikes it at 1.012,
    // which is past Perfect's 1.01 but within Great's 1.03.
    if (!struck)
        return;

    NoteHit(0, note.Object());
    // RunEnding has already had its turn in this frame, so with health gone, the strike that
    // removes the last note is noticed here. If health is left, the next frame's RunEnding finds
    // it.
    if (Player().health <= 0 && IsNoteOver())
        Data().finished = true;
    writeStats();
}
