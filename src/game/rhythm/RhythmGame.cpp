/*
 * Runs a song for one or two players, from charts through spawned notes to judged swings and
 * published results. BeginSong loads the charts, measures the lanes and resets the numbers. After
 * that, SpawnNoteReady takes a due record from a chart and PlayRecord turns it into a note, held
 * in a slot of its track. FindCandidate searches those slots for the note to aim at, and NoteHit
 * or NotePassed settles the score, health and combo. ForgetKilledNotes has to come before
 * FindCandidate and SweepNotes in a frame, because both read a note's record without checking that
 * it is still a note.
 */
#include "game/rhythm/RhythmGame.h"

#include "engine/core/GTweak.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/script/GTweakVSL_Manager.h"
#include "engine/script/Spawning.h"
#include "game/AttributeName.h"
#include "game/GameGlobals.h"
#include "game/WiiControlData.h"
#include "game/rhythm/GNote_BOP.h"
#include "game/rhythm/GRhythmGameMulti_BOP.h"
#include "game/rhythm/GRhythmGame_BOP.h"
#include "game/rhythm/GRhythmstat_BOP.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "platform/input/ZRInputManager.h"
#include "platform/util/String.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

/// The part of an attribute's or a behaviour's name that tells the judgement.
constexpr PerJudgement<const char*> kJudgementNames{"Pf", "Gt", "Gd", "Ms"};

// The children of the game object that stand in for a lane's template and hit zone.
constexpr int32_t kDefaultTemplateChild = 0;
constexpr int32_t kDefaultHitZoneChild = 4;

constexpr float kLatestSpawnTime = 35000.0f;  // seconds; a later note cannot be hit

GObject* ChildAt(GObject& parent, int32_t index)
{
    return parent.GetChildren().IsInUse(index) ? *parent.GetChildren().GetAt(index) : nullptr;
}

/// The script "Stage_qx12_fog_z6" answers event 12.
bool AnswersEvent(const char* script, int32_t event)
{
    constexpr std::string_view kMark = "_qx";
    const char* mark = std::strstr(script, kMark.data());
    if (!mark || !std::strstr(script, "_z6"))
        return false;

    // Room for two digits and the terminator. atoi stops at the first character that is no digit,
    // so "7_" gives 7; a mark with no digit after it gives 0.
    char number[3];
    String::Copy(number, mark + kMark.size());
    return std::atoi(number) == event;
}

void RunEvent(int32_t event, GObject& game)
{
    for (GScript& script : *g_pWorldRoot->GetScriptManager()) {
        if (AnswersEvent(script.GetName(), event)) {
            script.ExecuteScript(&game, nullptr);
            // Only the first script that matches runs, and the loop does not go on after a script
            // that may have changed the list.
            return;
        }
    }
}

// Needs a filled slot. Clearing it at once lets PlayRecord use it again and stops IsNoteOver from
// counting the note, though the removal itself is deferred.
void RemoveNote(GObjectRef& slot)
{
    g_pSpawnableRoot->RemoveObject_Deferred(*slot);
    slot = nullptr;
}

// Visits the filled slots of every track, the one without a lane included. The visitor gets the
// slot itself and may clear it during the walk, since the arrays never change size.
template <class Visit>
void ForEachNote(SongPlayer& player, Visit visit)
{
    for (SongPlayer::Track& track : player.tracks) {
        for (GObjectRef& slot : track) {
            if (slot)
                visit(slot);
        }
    }
}

}  // namespace

// Setting up

template <class Game>
void GFn_RhythmGameOf<Game>::BindWindows()
{
    // Each window becomes a pair of attributes, such as "pPfRgMn" for its lower end and "pPfRgMx"
    // for its upper.
    for (const Judgement judgement : kJudgements)
        this->Bind(AttributeName("p%sRgMn", kJudgementNames[judgement]), Data().windows.from[judgement]);
    for (const Judgement judgement : kJudgements)
        this->Bind(AttributeName("p%sRgMx", kJudgementNames[judgement]), Data().windows.to[judgement]);
}

template <class Game>
void GFn_RhythmGameOf<Game>::BindPoints()
{
    for (const Judgement judgement : kJudgements)
        this->Bind(AttributeName("pval%s", kJudgementNames[judgement]), Data().points[judgement]);
}

template <class Game>
void GFn_RhythmGameOf<Game>::RegisterBehaviors()
{
    // NoteHit builds the names "hitPf" to "hitMs" from kJudgementNames, so a change there has to
    // be made here too.
    for (const char* name : {"lastNt", "hitPf", "hitGt", "hitGd", "hitMs", "nohitMs", "endMs"})
        Object().RegisterBehavior(name);
}

// The beginning and the end of a song

template <class Game>
void GFn_RhythmGameOf<Game>::BeginSong()
{
    // A song started over one that runs takes the old notes and charts away first: left behind, the notes would travel
    // on in no lane's slot, and the charts' memory would be lost.
    end();

    Game& game = Data();
    for (SongPlayer& player : game.players) {
        player.chart.LoadSeqFile(game.folder, game.song, player.difficulty);
        player.Reset();
    }
    g_App->inputManager->SetNumberJoypadsInUse(Game::kPlayers);
    LoadEffectOffsets();
    for (SongPlayer& player : game.players)
        CalculatePathStats(player);
    // A new SongPlayer has health 0, at which SpawnNoteReady yields nothing, so health has to be
    // set before the first chart step.
    resetStats();
}

template <class Game>
void GFn_RhythmGameOf<Game>::resetStats()
{
    Game& game = Data();
    for (SongPlayer& player : game.players) {
        player.score = 0;
        player.health = Game::kStartingHealth;
        player.stats = {};
    }
    game.finished = false;
}

template <class Game>
void GFn_RhythmGameOf<Game>::LoadEffectOffsets()
{
    const GObject* source = g_pWorldRoot->GetObj("seq_fx_offsets_z6");
    for (int32_t index = 0; index < kEffectOffsets; ++index) {
        const AttributeName name("fxoft%02d", index);
        // Covers "fxoft00" to "fxoft99". A missing object or attribute writes 0, so no offset of
        // the song before survives.
        Data().effectOffsets[index] = source && source->HasAttribute(name) ? source->GetAttributeVal_Float(name) : 0.0f;
    }
}

template <class Game>
void GFn_RhythmGameOf<Game>::CalculatePathStats(SongPlayer& player) const
{
    for (int32_t number = 0; number < kLaneCount; ++number) {
        NoteLane& lane = player.lanes[number];
        // Without a usable hit zone the lane ends where it starts: its length is 0, and PositionAt
        // gives the start for any progress.
        const GFn_2DTransform zone(lane.hitZone ? lane.hitZone.Get() : ChildAt(Object(), kDefaultHitZoneChild));
        // For lane 0 from (0, 0) to a zone at (-3, 4), the length is 5 and the direction (-0.6,
        // 0.8). A zone at (3, 4) gives the same, as the signs come from the number.
        lane.Measure(number, zone ? zone.GetPos() : lane.start);
    }
}

template <class Game>
void GFn_RhythmGameOf<Game>::end()
{
    // BeginSong calls this before the first song too, when all slots are empty and no chart has
    // been loaded.
    for (SongPlayer& player : Data().players) {
        ForEachNote(player, RemoveNote);
        player.chart.Close();
    }
}

template <class Game>
void GFn_RhythmGameOf<Game>::GetNotePos(int32_t player, int32_t lane, float& x, float& y) const
{
    const NoteLane& way = Player(player).GetLane(lane);
    x = way.start.x;
    y = way.start.y;
}

template <class Game>
void GFn_RhythmGameOf<Game>::GetNotePathStats(int32_t player, int32_t lane, float& length, float& sine,
                                              float& cosine) const
{
    const NoteLane& way = Player(player).GetLane(lane);
    length = way.length;
    // The signs of the direction are dropped: (-0.6, 0.8) gives a sine of 0.8 and a cosine of 0.6.
    sine = std::abs(way.direction.y);
    cosine = std::abs(way.direction.x);
}

// From the chart to the lanes

template <class Game>
std::optional<DueRecord> GFn_RhythmGameOf<Game>::SpawnNoteReady(int32_t player)
{
    // Yields one record at most, so notes that are due together take several calls. With a lead
    // time of 2, a note at 10 seconds has spawn time 8, and a call at 8.05 reports it 0.05 late.
    // Records held back by lack of health stay in the chart.
    return Player(player).StepChart(g_App->timer->GetTimeInSeconds(), Player(0).health <= 0);
}

template <class Game>
void GFn_RhythmGameOf<Game>::PlayRecord(int32_t player, const DueRecord& record)
{
    // An event in another player's chart is taken and dropped, so one that stands in both charts
    // runs once.
    if (record.IsEvent() && player == 0)
        RunEvent(record.type, Object());
    if (!record.IsNote())
        return;

    const SongPlayer::Track& track = Player(player).tracks[record.lane];
    // Looks for the first null slot. In a full track the search ends at 222, which equals
    // kSlotsPerTrack, and the note is neither spawned nor counted.
    const auto slot = std::ranges::find(track, nullptr, &GObjectRef::Get) - track.begin();
    if (slot == SongPlayer::kSlotsPerTrack)
        return;

    GObject* note = SpawnNote(player, record);
    Player(player).tracks[record.lane][slot] = note;
    ++Player(player).stats.notesSpawned;
}

template <class Game>
GObject* GFn_RhythmGameOf<Game>::FindTemplate(int32_t player, int32_t track) const
{
    // The lane's own template goes first, then the game's child. The track without a lane has no
    // template of its own and always uses the child.
    for (GObject* choice :
         {Player(player).GetLane(track).noteTemplate.Get(), ChildAt(Object(), kDefaultTemplateChild)}) {
        if (typename Game::NoteView(choice))
            return choice;
    }
    return nullptr;
}

template <class Game>
GObject* GFn_RhythmGameOf<Game>::SpawnNote(int32_t player, const DueRecord& record)
{
    GObject* original = FindTemplate(player, record.lane);
    if (!original) {
        // With no template the whole game stops, not just this lane. The record has already left
        // the chart.
        Data().active = false;
        return nullptr;
    }

    GObject* copy = SpawnObject_ForAction(GetSpawnsObject(), *original, {.copyChildren = true});
    const typename Game::NoteView view(copy);
    if (!view)
        return nullptr;

    NoteRecord& note = view.Data();
    // NoteHit finds the note's slot again through `track`, and FindCandidate orders notes by
    // `spawnTime`.
    note.game = &Object();
    note.player = player;
    note.track = record.lane;
    note.spawnTime = record.spawnTime;

    // These are for a note that is bound to a spline.
    copy->SetAttrib("perc", 0.0f);
    if constexpr (Game::kNotesCatchUp)
        copy->SetAttrib("dist", record.lateness);
    return copy;
}

template <class Game>
void GFn_RhythmGameOf<Game>::ForgetKilledNotes()
{
    for (SongPlayer& player : Data().players) {
        ForEachNote(player, [](GObjectRef& slot) {
            // These slots are only cleared: a note that is queued already needs no second removal.
            if (slot->IsQueuedForRemoval() || !typename Game::NoteView(*slot))
                slot = nullptr;
        });
    }
}

template <class Game>
bool GFn_RhythmGameOf<Game>::SweepNotes(int32_t player, bool removeAll)
{
    bool removed = false;
    ForEachNote(Player(player), [&](GObjectRef& slot) {
        if (!slot->IsActive())
            slot->SetAttrib_Bool("objActv", true);
        if (removeAll || typename Game::NoteView(*slot).Data().done) {
            RemoveNote(slot);
            removed = true;
        }
    });
    return removed;
}

template <class Game>
bool GFn_RhythmGameOf<Game>::IsNoteOver() const
{
    // Looks at slots, not at charts, so it is also true in a quiet stretch between notes. It does
    // not by itself mean that the song is over.
    return std::ranges::none_of(Data().players, &SongPlayer::HasNotes);
}

// Judgement

template <class Game>
GObject* GFn_RhythmGameOf<Game>::FindCandidate(int32_t player, int32_t track) const
{
    GObject* candidate = nullptr;
    // Freed slots are reused, so slot order says nothing about age and the times must be compared.
    // With 12.5 in slot 0 and 12.0 in slot 1, slot 1 wins; at equal times the lower slot does.
    float earliest = kLatestSpawnTime;
    for (GObject* object : Player(player).tracks[track]) {
        if (!object || !(object->IsActive() || Game::kJudgesInactiveNotes))
            continue;
        const NoteRecord& note = typename Game::NoteView(object).Data();
        if (note.hittable && note.spawnTime < earliest) {
            candidate = object;
            earliest = note.spawnTime;
        }
    }
    return candidate;
}

template <class Game>
bool GFn_RhythmGameOf<Game>::AccelHit(int32_t track, int32_t player)
{
    // The fifth track has no gesture, and the bound keeps it from reading past kLaneGestures.
    return track < kLaneCount && gWiiControl.IsTriggered(player, kLaneGestures[track]);
}

template <class Game>
void GFn_RhythmGameOf<Game>::NoteHit(int32_t player, GObject& note)
{
    const typename Game::NoteView view(note);
    const std::optional<Judgement> judgement = GetNoteHitRange(view.Data().progress);
    if (!judgement)
        return;

    const bool missed = judgement == Judgement::Miss;
    // Comes before the combo changes, so the multiplier in force until now applies: 75 points at
    // multiplier 2 add 150. A multiplier raised by this hit's behaviours counts from the next one.
    Player(player).AddPoints(Data().points[*judgement]);
    if (missed) {
        // Takes the note out of FindCandidate's choice, so the next swing is aimed at the note
        // behind it.
        view.Data().hittable = false;
        CountMiss(player);
        BreakCombo(player);
    } else {
        CountHit(player, *judgement);
        ExtendCombo(player);
    }

    Object().ExecuteBehavior(AttributeName("hit%s", kJudgementNames[*judgement]));
    note.ExecuteBehavior(AttributeName("note%s", kJudgementNames[*judgement]));

    // A note that was missed travels on. One whose behaviours have ended the song is gone already.
    SongPlayer::Track& track = Player(player).tracks[view.Data().track];
    if (const auto slot = std::ranges::find(track, &note, &GObjectRef::Get); slot != track.end() && !missed)
        RemoveNote(*slot);
}

template <class Game>
void GFn_RhythmGameOf<Game>::NotePassed(int32_t player, GObject& note)
{
    // Unlike in NoteHit, these behaviours run before the miss is counted, so they still see the
    // old combo, health and statistics.
    Object().ExecuteBehavior("nohitMs");
    note.ExecuteBehavior("noteMs2");
    BreakCombo(player);
    CountMiss(player);
}

template <class Game>
void GFn_RhythmGameOf<Game>::CountHit(int32_t player, Judgement judgement)
{
    Player(player).GainHealth();
    ++Player(player).stats.counts[judgement];
}

template <class Game>
void GFn_RhythmGameOf<Game>::CountMiss(int32_t player)
{
    // Health has no floor: 3 less a loss of 4 is -1, which is why SpawnNoteReady tests for 0 or
    // less.
    if constexpr (Game::kMissCostsHealth)
        Player(player).LoseHealth();
    ++Player(player).stats.counts[Judgement::Miss];
}

template <class Game>
void GFn_RhythmGameOf<Game>::ExtendCombo(int32_t player)
{
    // Scripts may set the count and the threshold to anything, so both wrap.
    Combo& combo = Player(player).combo;
    combo.hits = static_cast<int32_t>(combo.hits + int64_t{1});
    const bool inCombo = combo.hits > combo.threshold;
    // With a threshold of 3 the fourth hit runs "htCbBeg" and "htCbHit", and the fifth only
    // "htCbHit". Both flags are worked out before either behaviour runs, because `combo` must not
    // be read after one. `inCombo` is needed here because the largest threshold plus one wraps to
    // the smallest number.
    const bool begins = inCombo && combo.hits == static_cast<int32_t>(combo.threshold + int64_t{1});

    if (begins)
        Object().ExecuteBehavior("htCbBeg");
    if (inCombo)
        Object().ExecuteBehavior("htCbHit");
}

template <class Game>
void GFn_RhythmGameOf<Game>::BreakCombo(int32_t player)
{
    Combo& combo = Player(player).combo;
    // Any run of at least one hit runs "htCbEnd", even one too short to be a combo. With no run
    // the multiplier stays as it is.
    if (combo.hits <= 0)
        return;

    combo.hits = 0;
    combo.multiplier = 1;
    Object().ExecuteBehavior("htCbEnd");
}

template <class Game>
void GFn_RhythmGameOf<Game>::writeStats(int32_t player) const
{
    GObject* board = GetGlobalObject(Game::kStatsObject);
    // GetPercentages divides by the number of notes spawned, so results need at least one.
    if (board && Player(player).stats.notesSpawned > 0)
        PublishResults(*board, Game::kStatsSuffixes[player], Player(player));
}

// The members are defined in this source file, so other sources can link only to the games
// instantiated here. A further game needs its own line.
template class GFn_RhythmGameOf<GRhythmGame_BOP>;
template class GFn_RhythmGameOf<GRhythmGameMulti_BOP>;
