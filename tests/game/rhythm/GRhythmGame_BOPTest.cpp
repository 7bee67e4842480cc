/*
 * Plays songs on the one-player game and checks judgements, score, health, note movement and
 * published results. A test dresses the game object and its note template, then Begin starts a
 * chart, and Strike, PlayTo and Frames carry the song on at 0.02 s a frame. The chart gives up at
 * most one record a frame, and a note spawns its lane's lead time, 1 s unless set, before it is
 * due. Get reads live values, while Counts and Stats read what the game has published. Several
 * tests add pauses, kills or restarts to see that the notes are still accounted for.
 */
#include "game/rhythm/GRhythmGame_BOP.h"

#include "host/os/Interrupt.h"
#include "tests/game/rhythm/TestSong.h"

namespace {

using namespace disc::scene;
using disc::Chart;
using enum disc::Lane;
using testing::ElementsAre;
using testing::SizeIs;

std::vector<int32_t> Counts()
{
    return TestSong::Stats({"PHit", "GrHit", "GoHit", "MHit"});
}

TEST(OnePlayerGame, JudgesEachSwingByItsWindowAndPublishesTheResults)
{
    TestSong song;
    song.TraceBehaviors(song.game, {"hitPf", "hitGt", "hitGd", "hitMs", "nohitMs", "htCbBeg", "htCbEnd"});
    song.TraceBehaviors(*song.note, {"notePf", "noteGt", "noteGd", "noteMs", "noteMs2"});
    // Each combo hit raises the multiplier for the next one, so the scores below are not plain
    // sums.
    song.game.On("htCbHit", {song.Trace("htCbHit"), Add(My("htCbMp"), 1)}).Set({{"pvalMs", -10}, {"hlthMax", 57}});

    // Scores follow points times multiplier: from 300 the good hit adds 50 x 2, the miss takes 10
    // x 3, and the broken run puts the next miss back to 10. Health moves by +2 or -4 and stops at
    // 57.
    const struct {
        disc::Lane lane;
        float offset;
        const char* trace;
        int32_t score, health, combo;
    } swings[] = {
        {DownLeft, 0.0f, "hitPf notePf", 100, 52, 1},
        {DownRight, 0.02f, "hitGt noteGt", 175, 54, 2},
        {UpLeft, -0.04f, "hitGd noteGd", 225, 56, 3},
        {UpRight, -0.02f, "htCbBeg htCbHit hitGt noteGt", 300, 57, 4},
        {UpRight, 0.04f, "htCbHit hitGd noteGd", 400, 57, 5},
        {UpLeft, -0.08f, "htCbEnd hitMs noteMs", 370, 53, 0},
        {DownLeft, 0.06f, "hitMs noteMs", 360, 49, 0},
        {DownLeft, 0.0f, "hitPf notePf", 460, 51, 1},
        {DownRight, -0.5f, "nohitMs noteMs2 htCbEnd", 460, 47, 0},
    };
    Chart chart;
    for (float time = 2; const auto& swing : swings)
        chart.Note(time++, swing.lane);
    song.Begin(chart);

    for (float time = 2; const auto& swing : swings) {
        SCOPED_TRACE(time);
        song.Strike(swing.lane, time + swing.offset);
        // The extra 0.2 s lets an unstruck note pass, which the last swing needs: half a second
        // early, it touches nothing.
        song.PlayTo(time++ + 0.2f);
        EXPECT_EQ(song.TakeTrace(), swing.trace);
        EXPECT_EQ(song.Get("score"), swing.score);
        EXPECT_EQ(song.Get("health"), swing.health);
        EXPECT_EQ(song.Get("htCmbo"), swing.combo);
    }

    EXPECT_THAT(Counts(), ElementsAre(2, 2, 2, 2)) << "a note that passes is published only when it has gone";
    EXPECT_EQ(song.Get("pNotes"), 0);
    // The ninth note, due at 10 s, is gone a little over half a second later.
    song.PlayTo(10.54f);
    EXPECT_EQ(song.Get("pNotes"), 1);
    EXPECT_THAT(Counts(), ElementsAre(2, 2, 2, 3));
    // Shares of 2, 2, 2 and 3 out of 9 round down to 99 in all; the largest takes the missing 1.
    EXPECT_THAT(song.Stats({"PPer", "GrPer", "GoPer", "MPer", "HitPer", "CHea", "CScore", "Rate"}),
                ElementsAre(22, 22, 22, 34, 0, 47, 460, 1));

    song.Execute("start");
    EXPECT_THAT((std::vector{song.Get("pActive"), song.Get("pNotes"), song.Get("score"), song.Get("health")}),
                ElementsAre(0, 0, 0, 50));
    EXPECT_THAT(Counts(), ElementsAre(2, 2, 2, 3)) << "the results stay until the next song has some";
}

TEST(OnePlayerGame, TheComboCountWrapsLikeAnyOtherNumber)
{
    TestSong song;
    song.TraceBehaviors(song.game, {"htCbBeg", "htCbHit"});
    song.Begin(Chart().Note(2, DownLeft));
    // One more hit overflows the count; as a negative number it lies below the combo's threshold,
    // so neither behaviour runs.
    song.Game().SetAttrib("htCmbo", INT32_MAX);
    song.Strike(DownLeft, 2);
    EXPECT_EQ(song.TakeTrace(), "");
    EXPECT_EQ(song.Get("htCmbo"), INT32_MIN);
}

TEST(OnePlayerGame, ASwingIsAimedAtTheEarliestHittableNoteOfItsOwnLane)
{
    TestSong song;
    song.Begin(Chart().Note(2.0f, UpLeft).Note(2.3f, UpLeft).Note(3.0f, UpLeft).Note(4.0f, UpLeft));

    // A swing 0.08 s early is a miss, and it uses the note up: the next swing goes to the note at
    // 2.3 s.
    song.Strike(UpLeft, 1.92f);
    song.Strike(UpLeft, 2.3f);
    EXPECT_THAT(Counts(), ElementsAre(1, 0, 0, 1));
    EXPECT_THAT(song.Notes(), SizeIs(2)) << "the missed note travels on";

    song.Strike(DownLeft, 3.0f);
    song.Game().SetAttrib_Bool("dInput", true);
    // dInput makes the game ignore this swing, so the note passes and joins the one at 3 s as a
    // miss.
    song.Strike(UpLeft, 4.0f);
    song.PlayTo(5);
    EXPECT_THAT(Counts(), ElementsAre(1, 0, 0, 3));
}

TEST(OnePlayerGame, TakesOneRecordAFrameAndFiresEventsWhenItReachesThem)
{
    TestSong song;
    // Event 12 runs b alone: a lacks z6, qx12 may be followed by more digits, and b is taken
    // before c. Event 7 finds qx7 and event 8 finds qx08, with z6 anywhere in the name.
    for (const char* name : {"a_qx12_z5", "b_qx120_z6", "c_qx12_z6", "d_z6_qx7_", "e_qx08_z6"})
        song.stage.Script(name, {song.Trace(name), Add(My("score"), 1)});
    // Event records are taken at once whatever their time or lane, so the 50 and the 9 do not hold
    // up the chart.
    song.Begin(Chart()
                   .Note(1.99f, DownLeft)
                   .Note(1.99f, DownRight)
                   .Record(50, 9, 12)
                   .Event(13)
                   .Record(2.19f, 0, 0)
                   .Event(7)
                   .WaitUntil(1.99f)
                   .Event(8));

    // The two notes share a time but come in successive frames. The record of 2.19 s is taken at
    // 1.2, so event 7 has to wait for 1.22.
    const struct {
        float time;
        size_t notes;
        const char* trace;
    } frames[] = {
        {0.98f, 0, ""}, {1.0f, 1, ""},           {1.02f, 2, ""}, {1.04f, 2, "b_qx120_z6"},
        {1.2f, 2, ""},  {1.22f, 2, "d_z6_qx7_"}, {2.0f, 2, ""},  {2.02f, 2, "e_qx08_z6"},
    };
    for (const auto& frame : frames) {
        song.PlayTo(frame.time);
        EXPECT_THAT(song.Notes(), SizeIs(frame.notes)) << frame.time;
        EXPECT_EQ(song.TakeTrace(), frame.trace) << frame.time;
    }
    EXPECT_EQ(song.Get("score"), 3) << "events run for the game object";
}

TEST(OnePlayerGame, NotesTravelGrowFadeInAndTakeTheirWindowsColour)
{
    TestSong song;
    song.game.Set({{"strtscl", 0.5f}, {"alphln", 0.8f}, {"zncolor", true}, {"offset4", 2.0f}});
    song.Begin(Chart().Note(2, UpRight).Note(2, DownLeft).Note(2, DownRight).Note(2, UpLeft));

    // Three notes have covered 0.4 of a one-second lead, the UpRight one 0.7 of two seconds. For
    // the latter x is 320 + 0.7 x 120 = 404, y is 240 - 0.7 x 160 = 128 and opacity is 0.7 / 0.8 =
    // 0.875.
    song.PlayTo(1.4f);
    const struct {
        float x, y, scale, opacity;
    } expected[] = {{404, 128, 1.2f, 0.875f}, {272, 304, 0.9f, 0.5f}, {368, 304, 0.9f, 0.5f}, {272, 176, 0.9f, 0.5f}};
    ASSERT_THAT(song.Notes(), SizeIs(4));
    for (size_t i = 0; GObject * note : song.Notes()) {
        const auto& e = expected[i++];
        EXPECT_NEAR(GFn_2DTransform(note).GetPos().x, e.x, 0.01f) << i;
        EXPECT_NEAR(GFn_2DTransform(note).GetPos().y, e.y, 0.01f) << i;
        EXPECT_NEAR(GFn_2DTransform(note).GetScale().y, e.scale, 1e-4f) << i;
        EXPECT_NEAR(note->GetAttributeVal_Float("shpalph"), e.opacity, 1e-4f) << i;
    }

    // The colour follows the judgement a swing would get: 0.04 s early is good, 0.02 great, 0
    // perfect, and outside the windows the first colour returns.
    const std::pair<float, uint32_t> colours[] = {
        {1.92f, 0x00000001}, {1.96f, 0x0000FF01}, {1.98f, 0xFFFF0001}, {2.0f, 0xFBBF4401}, {2.2f, 0x00000001},
    };
    for (const auto& [time, colour] : colours) {
        song.PlayTo(time);
        EXPECT_EQ(static_cast<uint32_t>(song.Notes()[1]->GetAttributeVal_Int("shpclr")), colour) << time;
    }
}

TEST(OnePlayerGame, APauseCostsNoNoteButAShortStallIsPartOfTheSong)
{
    TestSong song;
    song.Begin(Chart().Note(2, DownLeft).Note(4, DownLeft).Note(6, DownLeft));

    // The frame that ends a pause has the same time as the frame before it.
    song.PlayTo(1.5f);
    song.Pause(100);
    song.Frames();
    song.Strike(DownLeft, 2.0f);

    song.PlayTo(3.2f);
    // The song runs on through these 0.4 s while PlayTo's clock does not, so 3.6 below is song
    // time 4.0, and 5.6 is 6.0.
    host::Sleep(400 * host::kTicksPerMillisecond);
    song.Strike(DownLeft, 3.6f);

    song.PlayTo(5.0f);  // the last record has been taken
    song.Pause(100);
    song.Frames();
    song.Strike(DownLeft, 5.6f);
    EXPECT_THAT(Counts(), ElementsAre(3, 0, 0, 0));
}

TEST(OnePlayerGame, NotesHoldStillWhileTheirGameObjectIsSwitchedOffAndGoOnWithIt)
{
    // The game is still "pActive", so its notes go on updating, but the song's time stands still half a second after
    // the game's last update: the note neither passes nor is missed.
    TestSong song;
    song.Begin(Chart().Note(2, DownLeft));
    song.PlayTo(1.5f);
    TestSong::Game().SetAttrib("objActv", 0);
    song.Frames(100);
    ASSERT_THAT(TestSong::Notes(), SizeIs(1));
    EXPECT_NEAR(TestSong::Notes()[0]->GetAttributeVal_Float("pctDn"), 0.5f, 0.001f);
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 0, 0));

    TestSong::Game().SetAttrib("objActv", 1);
    song.Frames();
    song.Strike(DownLeft, 2.0f);
    EXPECT_THAT(Counts(), ElementsAre(1, 0, 0, 0));
}

TEST(OnePlayerGame, NotesDoNotJumpWhenTheGameIsSwitchedOnAfterItsOwnUpdate)
{
    TestSong song;
    song.game.Var("wake", false).On("always", {If(My("wake") == true, {Set(My("pActive"), true)})});
    song.Begin(Chart().Note(2, DownLeft));
    song.PlayTo(1.5f);

    song.Game().SetAttrib_Bool("pActive", false);
    song.Frames(100);
    song.Game().SetAttrib_Bool("wake", true);
    song.Frames(2);
    song.Strike(DownLeft, 2.0f);
    EXPECT_THAT(Counts(), ElementsAre(1, 0, 0, 0));
}

TEST(OnePlayerGame, WithoutHealthTheChartWaitsAndAfterAHundredFramesTheNotesGo)
{
    TestSong song;
    // numTrks serves as a counter here: it starts at 4 and each lastNt adds 1.
    song.game.Set({{"offset1", 10.0f}}).On("lastNt", {Add(My("numTrks"), 1)});
    song.Begin(Chart().Note(10, DownLeft).Note(2, DownRight).Note(30, DownRight));

    song.Game().SetAttrib("health", 0);
    song.PlayTo(1.0f);
    // A pause must not use up the hundred frames: despite its length, just 101 calls are counted
    // below.
    song.Pause(500);
    song.PlayTo(2.02f);
    ASSERT_THAT(song.Notes(), SizeIs(1));
    EXPECT_NEAR(song.Notes()[0]->GetAttributeVal_Float("pctDn"), 0.2f, 1e-4f);
    EXPECT_EQ(song.Get("numTrks"), 4 + 101);
    song.Frames();
    EXPECT_THAT(song.Notes(), SizeIs(0));
    EXPECT_EQ(song.Get("pNotes"), 1);

    // The chart goes on, but the ending's count does not start again: its note goes in the frame that spawns it.
    song.Game().SetAttrib("health", 20);
    song.Frames(5);
    EXPECT_THAT(song.Notes(), SizeIs(0));
    EXPECT_EQ(GFn_RhythmGame_BOP(song.Game()).Player().stats.notesSpawned, 2);
    EXPECT_EQ(song.Get("numTrks"), 4 + 102);
}

TEST(OnePlayerGame, AutoplayHitsEveryTrackJustAfterThePerfectWindow)
{
    TestSong song;
    song.game.Set({{"eAutoP", true}, {"dInput", true}});
    song.Begin(Chart().Note(2, UpLeft).Record(2, 4, 1));
    // Autoplay works although dInput shuts out the player, and its hits land as great, not
    // perfect.
    song.PlayTo(2.04f);
    EXPECT_THAT(Counts(), ElementsAre(0, 1, 0, 0));
    song.PlayTo(2.54f);  // the fifth track is half a second late
    EXPECT_THAT(Counts(), ElementsAre(0, 2, 0, 0));
}

TEST(OnePlayerGame, NotesThatAreNotSpawnedStillCount)
{
    TestSong song;
    song.game.Set("dSpawn", true);
    song.Begin(Chart().Note(1, UpLeft).Note(1.1f, UpLeft).Note(3, UpLeft));
    // The first two notes are due to spawn by now, the third at 2 s.
    song.PlayTo(1);
    EXPECT_THAT(song.Notes(), SizeIs(0));
    EXPECT_EQ(GFn_RhythmGame_BOP(song.Game()).Player().stats.notesSpawned, 2);
}

TEST(OnePlayerGame, ALaneHasItsOwnTemplateAndAGameWithoutOneStops)
{
    TestSong song;
    // A template without Note_BOP is passed over for the common one, which has pType 0.
    song.game.Set({{"nt1Tplt", song.stage.Add("special").With("Note_BOP", {{"pType", Enum(2)}})},
                   {"nt2Tplt", song.stage.Add("notANote")},
                   {"offset2", 0.0f}});
    song.Begin(Chart().Note(1, DownLeft).Note(0, DownRight).Note(1.5f, UpLeft));
    song.Frames();
    ASSERT_THAT(song.Notes(), SizeIs(2));
    EXPECT_EQ(song.Notes()[0]->GetAttributeVal_Int("pType"), 2);
    EXPECT_EQ(song.Notes()[1]->GetAttributeVal_Int("pType"), 0);
    EXPECT_EQ(song.Get("health"), 46) << "with no lead time a note is past at once";

    // Taking the common template out of the scene leaves UpLeft's note, due to spawn at 0.5 s,
    // with nothing to copy.
    song.Obj("note").RemoveParent();
    song.PlayTo(1);
    EXPECT_EQ(song.Get("pActive"), 0);
}

TEST(OnePlayerGame, ATrackHolds222Notes)
{
    TestSong song;
    song.game.Set("offset1", 100.0f);
    Chart chart;
    // Three notes more than the track holds: they are dropped and not counted as spawned.
    for (int note = 0; note < 225; ++note)
        chart.Note(100, DownLeft);
    song.Begin(chart);
    song.Frames(230);
    ASSERT_THAT(song.Notes(), SizeIs(222));
    // 230 frames of 0.02 s are 4.6 s of a 100 s lead.
    EXPECT_NEAR(song.Notes()[0]->GetAttributeVal_Float("pctDn"), 0.046f, 1e-5f) << "it has followed its pool";
    EXPECT_EQ(GFn_RhythmGame_BOP(song.Game()).Player().stats.notesSpawned, 222);
}

TEST(OnePlayerGame, StartingAgainRemovesTheOldNotes)
{
    TestSong song;
    song.Begin(Chart().Note(2, DownLeft).Note(5, DownLeft));
    song.PlayTo(1.8f);
    song.Restart();
    EXPECT_THAT(song.Notes(), SizeIs(0));
    song.Strike(DownLeft, 2.0f);
    EXPECT_THAT(Counts(), ElementsAre(1, 0, 0, 0));
    EXPECT_EQ(song.Get("health"), 52);
}

TEST(OnePlayerGame, AKilledNoteIsForgottenAndWhatTakesItsPlaceIsLeftAlone)
{
    TestSong song;
    song.Begin(Chart().Note(2, DownLeft).Note(9, DownLeft));
    song.PlayTo(1.5f);
    const GObject* place = song.Notes().at(0);
    KillSpawnedObject(*song.Notes()[0]);
    song.Frames();

    // The new object must land at the dead note's address; otherwise the test would prove nothing
    // about stale pointers.
    ASSERT_EQ(SpawnObject_ForAction(GetSpawnsObject(), song.Obj("zone1")), place);
    song.PlayTo(3);
    song.Execute("end");
    song.Frames();
    EXPECT_THAT(song.Notes(), ElementsAre(place));
    EXPECT_EQ(song.Get("health"), 50);
}

TEST(OnePlayerGame, ANoteKilledBeforeTheGamesUpdateNoLongerCountsInIt)
{
    TestSong song;
    song.Begin(Chart().Note(2, DownLeft));
    song.PlayTo(1.5f);
    KillSpawnedObject(*song.Notes().at(0));
    song.Frames();
    EXPECT_EQ(song.Get("pNotes"), 1) << "the last note is gone, though not yet removed";
}

TEST(OnePlayerGame, ABehaviourMayEndTheSongInTheMiddleOfAJudgement)
{
    TestSong song;
    // The song ends while the hit is still being judged; notePf and the points must still follow.
    song.game.On("hitPf", {Call("end")}).On("lastNt", {song.Trace("lastNt")});
    song.note->On("notePf", {Do("KILL_OBJ", kMe), song.Trace("notePf")});
    song.Begin(Chart().Note(2, DownLeft).Note(2.5f, DownRight).Note(4, DownLeft));
    song.Strike(DownLeft, 2);
    song.PlayTo(3.5f);
    EXPECT_THAT(song.Notes(), SizeIs(0));
    EXPECT_EQ(song.TakeTrace(), "notePf") << "a chart that is closed early has no last note";
    EXPECT_EQ(song.Get("score"), 100);
}

TEST(OnePlayerGame, EachSongReadsTheHundredEffectOffsetsOfItsScene)
{
    TestSong song;
    song.stage.Add("seq_fx_offsets_z6")
        .Var("fxoft00", 0.25f)
        .Var("fxoft07", -2.0f)
        .Var("fxoft99", 3.5f)
        .Var("fxoft100", 9.0f);
    song.Begin(Chart());
    const auto offsets = [&song] {
        const auto& stored = GFn_RhythmGame_BOP(song.Game()).Data().effectOffsets;
        return std::vector(std::begin(stored), std::end(stored));
    };
    std::vector<float> expected(100, 0.0f);
    expected[0] = 0.25f, expected[7] = -2.0f, expected[99] = 3.5f;
    EXPECT_EQ(offsets(), expected);

    song.Obj("seq_fx_offsets_z6").SetAttrib("fxoft07", 1.0f);
    song.Restart();
    expected[7] = 1.0f;
    EXPECT_EQ(offsets(), expected);
}

TEST(OnePlayerGame, ANoteAsksItsLaneForTheStartTheLeadTimeAndTheSlopesMagnitudes)
{
    TestSong song;
    song.game.Set(
        {{"note3x", 10.0f}, {"note3y", 20.0f}, {"offset3", 2.5f}, {"hz3Tplt", song.stage.Add("far").At(7, 24)}});
    song.Begin(Chart());
    const GFn_RhythmGame_BOP game(song.Game());

    // Impossible starting values show that each output is written, even for the lane without data.
    float x = -1, y = -1, length = -1, sine = -1, cosine = -1;
    game.GetNotePos(2, x, y);
    game.GetNotePathStats(2, length, sine, cosine);
    EXPECT_EQ(std::vector({x, y, game.GetNoteOffset(2)}), std::vector({10.0f, 20.0f, 2.5f}));
    // From the start (10, 20) to the target (7, 24) is (-3, 4): length 5, and the sign of x is
    // dropped from the cosine.
    EXPECT_FLOAT_EQ(length, 5.0f);
    EXPECT_NEAR(sine, 0.8f, 1e-6f);
    EXPECT_NEAR(cosine, 0.6f, 1e-6f);

    // Lane 4 has no start or slope and answers with zeros, but still has a lead of 1 s.
    game.GetNotePos(4, x, y);
    game.GetNotePathStats(4, length, sine, cosine);
    EXPECT_EQ(std::vector({x, y, length, sine, cosine, game.GetNoteOffset(4)}),
              std::vector({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST(OnePlayerGame, WithoutAChartTheSongIsOverAtOnce)
{
    TestSong song;
    song.TraceBehaviors(song.game, {"lastNt"});
    song.Begin(Chart().Note(9, DownLeft));
    song.Game().SetAttrib("sngName", "none");

    testing::internal::CaptureStderr();
    song.Restart();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("NONE_A: is missing"));
    song.Frames();
    // The missing chart counts as one that has ended, so lastNt runs and pNotes is set.
    EXPECT_EQ(song.TakeTrace(), "lastNt lastNt");
    EXPECT_EQ(song.Get("pNotes"), 1);
}

}  // namespace
