#pragma once

// What the one-player and the two-player game have in common.
//
// A game reads a chart for each player, spawns its notes from templates, and judges swings against them. It shows
// nothing itself: notes move on their own, and the scene's behaviours do the rest. The scene starts a song, sets
// "pActive" when the music begins, and ends the song once "pNotes" is set.

#include "engine/core/GDataSetPool.h"
#include "engine/core/GFunctionSet.h"
#include "game/rhythm/SongPlayer.h"

inline constexpr int32_t kEffectOffsets = 100;

/// The part of a game's record that its players share.
struct RhythmGameRecord : GRecord {
    GBool active;                    ///< "pActive". Without it the game and its notes stand still.
    GBool finished;                  ///< "pNotes": no note is left, and none is to come.
    int32_t laneCount = kLaneCount;  ///< For scripts.
    JudgementWindows windows;
    PerJudgement<int32_t> points{100, 75, 50, 0};
    char folder[32] = {};
    char song[32] = {};
    GBool tintsNotes;  ///< By the window that they are in.

    /// Read with each song from the World object "seq_fx_offsets_z6", for the scene's own use: the game reads none.
    float effectOffsets[kEffectOffsets] = {};
};

/// The base of both games' views. `Game` is a RhythmGameRecord with `players`, and constants for the rules that differ.
///
/// A behaviour may move the record, end the song or start another, so no reference into the record is kept across one.
template <class Game>
class GFn_RhythmGameOf : public GFunctionSetOf<Game, Game::kType, 2> {
    using Base = GFunctionSetOf<Game, Game::kType, 2>;

public:
    using Base::Base, Base::Data, Base::Object;

    SongPlayer& Player(int32_t player = 0) const { return Data().players[player]; }

    /// Removes the notes and frees the charts. "pActive" is left to the scene, and the results stay.
    void end();

    /// Clears every player's score and statistics, puts their health back to where a song begins, and clears "pNotes".
    /// Combos and clocks are left as they are.
    void resetStats();

    /// Whether no player has a note on its way.
    bool IsNoteOver() const;

    std::optional<Judgement> GetNoteHitRange(float progress) const { return Data().windows.Classify(progress); }

    // What a note asks of its lane. A track that is not a lane has a lead time of a second, and zeros for the rest.

    /// Seconds from the lane's start to its hit zone.
    float GetNoteOffset(int32_t player, int32_t lane) const { return Player(player).GetLane(lane).leadTime; }
    float GetNoteOffset(int32_t lane) const { return GetNoteOffset(0, lane); }

    /// Where the lane starts, in 2D units.
    void GetNotePos(int32_t player, int32_t lane, float& x, float& y) const;
    void GetNotePos(int32_t lane, float& x, float& y) const { GetNotePos(0, lane, x, y); }

    /// The lane's length, and the sine and cosine of its slope. Which way it runs is settled by its number.
    void GetNotePathStats(int32_t player, int32_t lane, float& length, float& sine, float& cosine) const;
    void GetNotePathStats(int32_t lane, float& length, float& sine, float& cosine) const
    {
        GetNotePathStats(0, lane, length, sine, cosine);
    }

    /// Counts a note that has got past its hit zone as a miss, but for no points.
    void NotePassed(int32_t player, GObject& note);

protected:
    void BindWindows();
    void BindPoints();
    void RegisterBehaviors();

    /// Ends the song before, if there is one, and loads the next. Its clocks start with their first chart step.
    void BeginSong();

    // The steps of a frame

    /// Empties the slots of the notes that scripts have killed.
    void ForgetKilledNotes();

    /// The chart step: the player's next record, if it is due. The first player's health has a say over every chart.
    std::optional<DueRecord> SpawnNoteReady(int32_t player);

    /// Spawns a record's note, or runs its event.
    void PlayRecord(int32_t player, const DueRecord& record);

    /// Keeps the player's notes active, and removes those that are done, or else all. True if any went.
    bool SweepNotes(int32_t player, bool removeAll = false);

    /// The earliest note of a track that can still be hit, which is the only one that a swing is aimed at.
    GObject* FindCandidate(int32_t player, int32_t track) const;

    /// Whether the player has made the track's gesture in this frame.
    static bool AccelHit(int32_t track, int32_t player);

    /// Judges a note by its progress as of its last update. Outside every window nothing happens to it.
    void NoteHit(int32_t player, GObject& note);

    /// Publishes the player's results, unless no note has been spawned yet.
    void writeStats(int32_t player = 0) const;

private:
    void CalculatePathStats(SongPlayer& player) const;
    void LoadEffectOffsets();
    GObject* FindTemplate(int32_t player, int32_t track) const;
    GObject* SpawnNote(int32_t player, const DueRecord& record);
    void CountHit(int32_t player, Judgement judgement);
    void CountMiss(int32_t player);
    void ExtendCombo(int32_t player);
    void BreakCombo(int32_t player);
};
