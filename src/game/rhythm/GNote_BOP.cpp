/*
 * Moves notes along their lanes in time with the song. One template serves both note types, and
 * each names its own game through GameView. An update turns the player's song clock into a
 * progress, from which MoveNote derives the position, scale, opacity and tint. It also tells the
 * game of a note that went by while still hittable, and marks notes at the end of their way as
 * done.
 */
#include "game/rhythm/GNote_BOP.h"

#include "engine/core/transform/G2DTransform.h"
#include "game/rhythm/GRhythmGameMulti_BOP.h"
#include "game/rhythm/GRhythmGame_BOP.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "platform/util/math/Math.h"

#include <algorithm>

namespace {

/// Gold, yellow, blue and black. A quad takes its opacity from "shpalph", not from the last byte of these.
constexpr PerJudgement<uint32_t> kWindowColors{0xFBBF4401u, 0xFFFF0001u, 0x0000FF01u, 0x00000001u};

float OpacityAt(float progress, float fadeIn)
{
    // Opacity grows over the first part of the way: with a fadeIn of 0.2, a progress of 0.05 gives
    // 0.25. A fadeIn of 0 or less shows the note in full and avoids the division.
    const float opacity = fadeIn <= 0.0f ? 1.0f : progress / fadeIn;
    return opacity == 0.0f ? 1.0f : std::clamp(opacity, 0.0f, 1.0f);
}

void GNote_BOP_Register(GObject& object, GDataSet& set)
{
    GFn_Note_BOP(object, set).Register();
}

void GNote_BOP_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool flag)
{
    if (!flag)
        GFn_Note_BOP(object, set).Update(dt);
}

void GNoteMulti_BOP_Register(GObject& object, GDataSet& set)
{
    GFn_NoteMulti_BOP(object, set).Register();
}

void GNoteMulti_BOP_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool flag)
{
    if (!flag)
        GFn_NoteMulti_BOP(object, set).Update(dt);
}

}  // namespace

const GDataSetCallbacks GNote_BOP::m_callbacks = {
    .Register = GNote_BOP_Register,
    .Update = GNote_BOP_Update,
    .GetPriority = GFn_Note_BOP::GetPriority,
};

const GDataSetCallbacks GNoteMulti_BOP::m_callbacks = {
    .Register = GNoteMulti_BOP_Register,
    .Update = GNoteMulti_BOP_Update,
    .GetPriority = GFn_NoteMulti_BOP::GetPriority,
};

template <class Note>
void GFn_NoteOf<Note>::Register()
{
    Note& note = Data();
    this->Bind("pDrop", note.drop);
    this->Bind("pctDn", note.progress);
    this->Bind("isCmbo", note.isCombo);
    this->Bind("pType", note.type);
    this->Bind("hitBtn", note.button);

    for (const char* name : {"pFire1", "notePf", "noteGt", "noteGd", "noteMs", "noteMs2"})
        Object().RegisterBehavior(name);
}

template <class Note>
void GFn_NoteOf<Note>::Update(float)
{
    Note& note = Data();
    typename Note::GameView game(note.game.Get());
    if (!game || !game.Data().active)
        return;

    const SongPlayer& player = game.Player(note.player);
    const double travelled = player.clock.Since(g_App->timer->GetTimeInSeconds(), note.spawnTime);
    // Worked out afresh from the clock rather than summed up, so uneven frames cause no drift.
    // With an offset of 2, a note that has travelled 1.5 is at 0.75, and at 1 it is in the hit
    // zone.
    note.progress = static_cast<float>(travelled / game.GetNoteOffset(note.player, note.track));
    MoveNote(game);
}

template <class Note>
void GFn_NoteOf<Note>::MoveNote(typename Note::GameView& game)
{
    const SongPlayer& player = game.Player(Data().player);
    const float progress = Data().progress;
    const float finish = player.finish;
    const Vector2 position = player.GetLane(Data().track).PositionAt(progress);
    const float scale = Math::Lerp(player.startScale, Note::GameView::Record::kNoteScaleAtHitZone, progress);

    GFn_2DTransform transform(Object());
    if (transform)
        transform.SetScale({scale, scale});
    Object().SetAttrib("shpalph", OpacityAt(progress, player.fadeIn));
    // Outside the windows the note keeps the colour it had last.
    if (const auto window = game.GetNoteHitRange(progress); window && game.Data().tintsNotes)
        Object().SetAttrib_Color("shpclr", kWindowColors[*window]);

    // Whichever comes first counts, so a lane that finishes at 1.1 reports the miss there even if
    // the window runs to 1.2. Clearing the flag keeps it to one report.
    if (Data().hittable && progress >= std::min(game.Data().windows.to[Judgement::Miss], finish)) {
        game.NotePassed(Data().player, Object());
        Data().hittable = false;
    }
    if (progress >= finish)
        Data().done = true;

    // The behaviours of a miss have seen the note where it was a frame ago.
    if (transform)
        transform.SetPos(position);
}

// The member templates are defined only here, so another note type would need its own line.
template class GFn_NoteOf<GNote_BOP>;
template class GFn_NoteOf<GNoteMulti_BOP>;
