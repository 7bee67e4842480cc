#pragma once

#include "engine/core/transform/G2DTransform.h"
#include "engine/script/Spawning.h"
#include "tests/support/engine/SongScenes.h"
#include "tests/support/engine/TestGame.h"

#include <gmock/gmock.h>

#include <cmath>

/// A rhythm game on the stage of SongScenes.h. Change the scenes, Begin, and play. With the lead time of one second,
/// a note's progress is 1 plus the seconds since its time.
class TestSong : public TestGame {
public:
    explicit TestSong(int players = 1)
        : game(players == 1 ? AddOnePlayerGame(stage, note) : AddTwoPlayerGame(stage, note))
    {
        using namespace disc::scene;
        stage.Script("start", {Do(players == 1 ? "START_RHYTHMGAME" : "START_RTHMGAME_MULTI", game, "")});
        stage.Script("end", {Do(players == 1 ? "END_RHYTHMGAME" : "END_RTHMGAME_MULTI", game)});
    }

    /// Makes behaviours trace their own names.
    static void TraceBehaviors(disc::scene::Object& object, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            object.On(name, {Trace(name)});
    }

    void LoadScenes()
    {
        Load(global);
        Load(stage);
    }

    /// Writes the charts, loads the scenes, and plays the frame of time 0.
    void Begin(const disc::Chart& first, const disc::Chart& second = {})
    {
        data.Write(ChartPathOf(0), first.Data());
        data.Write(ChartPathOf(1), second.Data());
        LoadScenes();
        Restart();
    }

    void Restart()
    {
        Execute("start");
        Game().SetAttrib_Bool("pActive", true);
        Frames();
        m_frame = 0;
    }

    /// Up to and including the frame of that time, pauses aside.
    void PlayTo(float time)
    {
        const auto frame = static_cast<int>(std::lround(time / kStep));
        ASSERT_GE(frame, m_frame);
        Frames(frame - m_frame);
        m_frame = frame;
    }

    /// The lane's key goes down in the frame of that time, and is judged in the next, which is played too.
    void Strike(disc::Lane lane, float time, int player = 0)
    {
        PlayTo(time - kStep);
        Press(kLaneKeys[player][static_cast<int>(lane)]);
        Frames();
        m_frame += 2;
    }

    void Pause(int frames)
    {
        g_bPaused = true;
        Frames(frames);
        g_bPaused = false;
    }

    static GObject& Game() { return Obj("game"); }
    static int32_t Get(std::string_view attribute) { return Int("game", attribute); }

    /// Published figures, by their names.
    static std::vector<int32_t> Stats(std::initializer_list<const char*> names, const char* of = "RhythmGameStats_z1")
    {
        std::vector<int32_t> values;
        for (const char* name : names)
            values.push_back(Int(of, name));
        return values;
    }

    static std::vector<GObject*> Notes()
    {
        std::vector<GObject*> notes;
        for (GObject* spawned : GetSpawnsObject()->GetChildren())
            notes.push_back(spawned);
        return notes;
    }

    disc::scene::Scene global = GlobalSceneForSongs();
    disc::scene::Scene stage{"World_Song"};
    disc::scene::Object* note;
    disc::scene::Object& game;

private:
    int m_frame = 0;
};
