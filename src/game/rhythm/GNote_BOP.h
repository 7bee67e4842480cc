#pragma once

#include "engine/core/GDataSetPool.h"
#include "engine/core/GFunctionSet.h"

class GFn_RhythmGame_BOP;
class GFn_RhythmGameMulti_BOP;

/// Ties a spawned object to a lane of a rhythm game, along which it then moves its 2DTransform. It also fades and
/// tints its QuadShape. A template has no game, and stays where it is.
struct NoteRecord : GRecord {
    GObjectRef game;
    int32_t player = 0;
    int32_t track = 0;
    float spawnTime = 0.0f;  ///< Its chart time less its lane's lead time.
    float progress = 0.0f;   ///< "pctDn": 0 at the start of the lane, and 1 at the hit zone.
    bool hittable = true;    ///< Until it is missed.
    bool done = false;       ///< It has gone all the way, and is for the game to remove.

    // These are for scripts alone.
    enum class Choice : int32_t {};
    int32_t isCombo = 0;
    float drop = 1.0f;
    Choice type{0};
    Choice button{256};
};

struct GNote_BOP : NoteRecord {
    static constexpr const char* m_cSetName = "Note_BOP";
    static const GDataSetCallbacks m_callbacks;

    using GameView = GFn_RhythmGame_BOP;
    static constexpr GSetType kType = GSetType::Note_BOP;
};

struct GNoteMulti_BOP : NoteRecord {
    static constexpr const char* m_cSetName = "NoteMulti_BOP";
    static const GDataSetCallbacks m_callbacks;

    using GameView = GFn_RhythmGameMulti_BOP;
    static constexpr GSetType kType = GSetType::NoteMulti_BOP;
};

inline GPools<GNote_BOP, 64> g_notes;
inline GPools<GNoteMulti_BOP, 64> g_notesMulti;

template <class Note>
class GFn_NoteOf : public GFunctionSetOf<Note, Note::kType, 2> {
    using Base = GFunctionSetOf<Note, Note::kType, 2>;

public:
    using Base::Base, Base::Data, Base::Object;

    void Register();

    /// Notes follow the song's clock, not the frame step.
    void Update(float);

private:
    void MoveNote(typename Note::GameView& game);
};

class GFn_Note_BOP : public GFn_NoteOf<GNote_BOP> {
public:
    using GFn_NoteOf::GFn_NoteOf;
};

class GFn_NoteMulti_BOP : public GFn_NoteOf<GNoteMulti_BOP> {
public:
    using GFn_NoteOf::GFn_NoteOf;
};
