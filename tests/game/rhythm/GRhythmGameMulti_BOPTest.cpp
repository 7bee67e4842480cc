/*
 * Plays songs with two charts, one for each player, and checks what is kept per player and what
 * the players share. Duet plugs in a second controller and reads results from the two-player
 * statistics object. A test sets up the game object, calls Begin with both charts, then moves the
 * song on with Strike, PlayTo or Frames. Player numbers in names such as health0 count from zero,
 * those in scoreP1 from one.
 */
#include "game/rhythm/GRhythmGameMulti_BOP.h"

#include "host/Script.h"
#include "platform/input/ZRInputManager.h"
#include "tests/game/rhythm/TestSong.h"

namespace {

using namespace disc::scene;
using disc::Chart;
using enum disc::Lane;
using testing::ElementsAre;
using testing::SizeIs;

struct Duet : TestSong {
    Duet() : TestSong(2) { host::RunCommand("plug 2"); }

    static auto Stats(std::initializer_list<const char*> names)
    {
        return TestSong::Stats(names, "RhythmGameStatsMulti_z1");
    }
};

TEST(TwoPlayerGame, EachPlayerHasAChartAndAScoreAndBothArePublishedAtTheEnd)
{
    Duet song;
    // offst12 gives the second player's DownRight lane a lead of 2 s, so an error of 0.04 s there
    // counts as 0.02.
    song.game.Set({{"offst12", 2.0f}, {"hlthMx1", 103}});
    song.stage.Script("a_qx06_z6", {song.Trace("first")}).Script("b_qx07_z6", {song.Trace("second")});
    song.TraceBehaviors(song.game, {"lastNt"});
    song.Begin(Chart().Event(6).Note(2, UpLeft).Note(3, UpLeft).Note(4, DownRight).Note(5, DownRight),
               Chart().Event(7).Note(2, UpLeft).Note(3.5f, DownRight).Note(4.5f, UpRight));
    EXPECT_EQ(g_App->inputManager->GetNumberJoypadsInUse(), 2u);
    // Event 7 of the second chart has run nothing here; only the first player's event has reached
    // its script.
    EXPECT_EQ(song.TakeTrace(), "first");

    song.Strike(UpLeft, 2.0f, 1);
    song.Strike(UpLeft, 2.92f, 0);
    song.Strike(DownRight, 3.54f, 1);  // twice the lead time, half the error
    song.Strike(DownRight, 4.0f, 0);
    song.Strike(UpRight, 4.54f, 1);
    // The second player has finished, but the results wait for the first player's note at 5 s.
    EXPECT_THAT(song.Stats({"CScore0", "CScore1"}), ElementsAre(0, 0));
    EXPECT_EQ(song.Get("pNotes"), 0);

    song.Strike(DownRight, 4.98f, 0);
    song.TakeTrace();
    song.Frames();
    EXPECT_EQ(song.TakeTrace(), "lastNt lastNt");
    EXPECT_EQ(song.Get("pNotes"), 1);
    EXPECT_THAT(song.Stats({"PHit0", "GrHit0", "GoHit0", "MHit0", "MPer0", "CHea0", "CScore0", "Rate0"}),
                ElementsAre(1, 1, 0, 2, 50, 100, 175, 0));
    // Hits of 100, 75 and 50 make 225, and health rises from 100 to the cap in hlthMx1. Three
    // equal shares of 33 leave 1 over, which lifts PPer1 to 34.
    EXPECT_THAT(song.Stats({"PHit1", "GrHit1", "GoHit1", "MHit1", "PPer1", "CHea1", "CScore1", "Rate1"}),
                ElementsAre(1, 1, 1, 0, 34, 103, 225, 4));
    EXPECT_THAT((std::vector{song.Get("scoreP1"), song.Get("scoreP2"), song.Get("htCmbo0"), song.Get("htCmbo1")}),
                ElementsAre(175, 225, 2, 3));
}

TEST(TwoPlayerGame, ResettingTheStatisticsLeavesTheCombosAndTheChartsToTheSong)
{
    Duet song;
    song.game.Set({{"hlthMx1", 103}});
    song.Begin(Chart().Note(2, UpLeft).Note(5, UpLeft), Chart().Note(2, UpLeft).Note(5, UpLeft));
    song.Strike(UpLeft, 2.0f, 0);
    // Spoiled values show that the reset writes these fields, even where the song has not changed
    // them.
    for (const char* name : {"scoreP2", "health0", "health1", "pNotes"})
        song.Game().SetAttrib(name, 1);
    ASSERT_THAT((std::vector{song.Get("scoreP1"), song.Get("htCmbo0")}), ElementsAre(100, 1));

    GFn_RhythmGameMulti_BOP game(song.Game());
    game.resetStats();
    // Health returns to 100, not to the maximum of 103, and the first player's combo of 1
    // survives.
    EXPECT_THAT((std::vector{song.Get("scoreP1"), song.Get("scoreP2"), song.Get("health0"), song.Get("health1"),
                             song.Get("pNotes"), song.Get("htCmbo0"), song.Get("htCmbo1")}),
                ElementsAre(0, 0, 100, 100, 0, 1, 0));
    EXPECT_EQ(game.Player(0).stats.notesSpawned, 0);
    EXPECT_EQ(game.Player(0).stats.counts[Judgement::Perfect], 0);
    EXPECT_EQ(game.Player(1).stats.notesSpawned, 0);

    song.PlayTo(4.5f);
    EXPECT_THAT(song.Notes(), SizeIs(2)) << "the charts go on";
}

TEST(TwoPlayerGame, ANoteFollowsItsOwnPlayersLaneAndAMissCostsNoHealth)
{
    Duet song;
    song.game.Set({{"srtscl1", 0.2f}, {"pthlth1", 0.75f}});
    song.note->Var("dist", 0.0f).Var("perc", 9.0f);
    song.Begin(Chart(), Chart().Note(1.985f, UpRight));
    EXPECT_EQ(song.Get("pNotes"), 0) << "the first player's chart is empty, but the second's is not";

    song.PlayTo(1.48f);
    GObject& note = *song.Notes().at(0);
    EXPECT_NEAR(note.GetAttributeVal_Float("dist"), 0.015f, 1e-4f);
    EXPECT_EQ(note.GetAttributeVal_Float("perc"), 0.0f);
    // At 1.48 s the note is 0.505 s from its time, so 0.495 of a one-second lead is behind it.
    EXPECT_NEAR(GFn_2DTransform(note).GetPos().x, 420 + 0.495f * 120, 0.01f);
    EXPECT_NEAR(GFn_2DTransform(note).GetScale().x, 0.2f + 0.495f * 0.8f, 1e-4f);

    song.PlayTo(1.76f);
    // The note is 0.775 of the way along, past the 0.75 of pthlth1, and already counts as a miss
    // before its own time of 1.985.
    EXPECT_THAT(song.Stats({"MHit1", "CHea1", "CHea0"}), ElementsAre(1, 100, 0));
}

TEST(TwoPlayerGame, TheFirstPlayersHealthHoldsBothChartsAndAPauseCostsNoNote)
{
    Duet song;
    song.Begin(Chart().Note(2, DownLeft), Chart().Note(2.4f, DownLeft).Note(2.8f, UpLeft));
    song.PlayTo(1.5f);
    song.Game().SetAttrib("health0", 0);
    // With hlthAd0 at 0 the hits cannot bring health back, so the note due to spawn at 1.8 s stays
    // held.
    song.Game().SetAttrib("hlthAd0", 0);
    song.Pause(100);
    song.Frames();

    song.Strike(DownLeft, 2.0f, 0);
    song.Strike(DownLeft, 2.4f, 1);
    EXPECT_EQ(song.Get("scoreP1"), 100);
    EXPECT_EQ(song.Get("scoreP2"), 100);
    EXPECT_THAT(song.Notes(), SizeIs(0));
    EXPECT_EQ(song.Get("pNotes"), 0);
}

TEST(TwoPlayerGame, EachPlayersComboRunsTheBehavioursThatAnotherSetHasBrought)
{
    Duet song;
    song.game.With("RhythmGame_BOP").Set({{"htCbSt1", 1}});
    song.TraceBehaviors(song.game, {"htCbBeg", "htCbHit", "htCbEnd"});
    const Chart chart = Chart().Note(2, DownLeft).Note(2.5f, DownLeft).Note(3, DownLeft);
    song.Begin(chart, chart);
    song.Game().SetAttrib("htCbMp1", 3);

    song.Strike(DownLeft, 2.0f, 1);
    song.Strike(DownLeft, 2.5f, 1);
    // With htCbSt1 at 1 the first hit is silent and the second opens the run.
    EXPECT_EQ(song.TakeTrace(), "htCbBeg htCbHit");
    song.PlayTo(3.2f);
    EXPECT_EQ(song.TakeTrace(), "htCbEnd") << "the first player never had a run to break";
    // Two hits of 100 at the multiplier of 3; the break then puts it back to 1.
    EXPECT_EQ(song.Get("scoreP2"), 600);
    EXPECT_EQ(song.Get("htCbMp1"), 1);
}

TEST(TwoPlayerGame, EachSongReadsTheEffectOffsetsOfItsScene)
{
    Duet song;
    // Only two-digit names are read: fxoft03 fills slot 3, fxoft3 is ignored.
    song.stage.Add("seq_fx_offsets_z6").Var("fxoft03", 0.5f).Var("fxoft3", 9.0f);
    song.Begin(Chart(), Chart());
    const auto& offsets = GFn_RhythmGameMulti_BOP(song.Game()).Data().effectOffsets;
    std::vector<float> expected(100, 0.0f);
    expected[3] = 0.5f;
    EXPECT_EQ(std::vector(std::begin(offsets), std::end(offsets)), expected);
}

TEST(TwoPlayerGame, EndingItTakesAwayTheNotesAndTheChartsOfBothPlayers)
{
    Duet song;
    song.Begin(Chart().Note(2, DownLeft).Note(3, DownLeft), Chart().Note(2, UpLeft).Note(3, UpLeft));
    song.PlayTo(1.5f);
    ASSERT_THAT(song.Notes(), SizeIs(2));

    song.Execute("end");
    // The notes at 3 s would spawn at 2 s if a chart were still open.
    song.PlayTo(2.5f);
    EXPECT_THAT(song.Notes(), SizeIs(0));
}

TEST(TwoPlayerGame, NothingOfOneSongIsLeftInTheNext)
{
    Duet song;
    song.Begin(Chart().Note(2, DownLeft).Note(9, DownLeft), Chart().Note(2, UpLeft).Note(2, UpRight).Note(9, UpLeft));
    song.PlayTo(1.5f);
    KillSpawnedObject(*song.Notes().at(1));
    song.PlayTo(1.6f);
    EXPECT_THAT(song.Notes(), SizeIs(2));

    song.PlayTo(8.5f);
    ASSERT_THAT(song.Notes(), SizeIs(2));
    KillSpawnedObject(*song.Notes()[0]);
    KillSpawnedObject(*song.Notes()[1]);
    song.Frames();
    EXPECT_EQ(song.Get("pNotes"), 1) << "the last notes are gone, though not yet removed";

    // With no chart to load, whatever remained after the restart would come from the old song.
    song.Game().SetAttrib("sngNam", "none");
    testing::internal::CaptureStderr();
    song.Restart();
    testing::internal::GetCapturedStderr();
    EXPECT_THAT(song.Notes(), SizeIs(0));
    EXPECT_EQ(song.Get("pNotes"), 1);
}

}  // namespace
