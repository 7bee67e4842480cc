// The game on the sample disc, as a player meets it.

#include "tests/play/SampleGame.h"

#include "disc/sample/game/Game.h"
#include "engine/core/loading/GLoadScene.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "tests/support/Pictures.h"
#include "tests/support/Playthrough.h"
#include "tests/support/TestAudio.h"
#include "tests/support/XServer.h"
#include "tests/support/engine/TestScene.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using namespace disc::catalogue;
using namespace disc::game;
using enum Difficulty;
using testing::IsEmpty;

constexpr const Song& kKites = kSongs[0];
constexpr const Song& kTram = kSongs[1];
constexpr const Song& kComet = kSongs[2];

int ReadStat(const char* name)
{
    return SampleGame::Read(Stat(name));
}

/// For that many Perfects in a row: ten each at 100, 200 and 300 points, and the rest at 400.
int PerfectScore(int notes)
{
    // The 6000 is 10 * (100 + 200 + 300), so this holds from 30 notes up. For 53 notes it gives
    // 6000 + 400 * 23 = 15200.
    return 6000 + 400 * (notes - 30);
}

/// The scores on the pages that have been opened.
std::vector<int> ListedScores()
{
    std::vector<int> scores;
    for (GObject& object : g_pWorldRoot->GetObjectList()) {
        // A score of 0 is left out, so entries without a result do not show up in the list.
        if (object.HasAttribute("highScr") && object.GetAttributeVal_Int("highScr") > 0)
            scores.push_back(object.GetAttributeVal_Int("highScr"));
    }
    return scores;
}

std::string At(double time, const std::string& command)
{
    return std::to_string(time) + " " + command + "\n";
}

TEST(SampleGameScenes, MisuseNoAttribute)
{
    const Game description;
    SampleGame game;
    EXPECT_THAT(FindMisuses(description.global), IsEmpty());
    for (const Screen& screen : description.screens) {
        // The scenes are loaded one after another without running a frame in between, so each is
        // checked as loaded, before the game has acted on it.
        GChangeScene(screen.statics.name);
        GLoadPendingScenes();
        EXPECT_THAT(FindMisuses(screen.scene), IsEmpty()) << screen.statics.name;
    }
}

TEST(SampleGameMenus, ReturnAloneLeadsThroughASongToASaveWithoutAMessage)
{
    // The capture begins before the game is made, so that messages from its start count too.
    testing::internal::CaptureStderr();
    SampleGame game;
    bool sawSong = false, sawResults = false;
    for (int second = 0; second < 60 && !game.console.saves.Has("GAMEDATA"); ++second) {
        game.Tap("Return", 1);
        // The song and the results come and go between taps, so each sighting is kept until the
        // end.
        sawSong |= game.IsInSong();
        sawResults |= game.Shows(Menu::Results);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(sawSong && sawResults);
    // Return alone types no letters, so the saved name is the one that the game offers by itself.
    EXPECT_THAT(game.console.saves.ReadText("GAMEDATA"), testing::HasSubstr("NOVA\n"));
}

TEST(SampleGameMenus, EscapeLeadsBackFromEveryPage)
{
    using enum Menu;
    // Each row starts from the page where the row before it ended, which is why a wrong page ends
    // the test at once. Within this function Difficulty means the menu page, since the using enum
    // above hides the type of that name.
    const struct {
        const char* keys;
        Menu page;
    } walk[] = {
        {"Escape", QuitFromTitle},
        {"Escape", Title},
        {"Return Return", Name},
        {"Escape", Profiles},
        {"Return Return", Main},
        {"Escape Up Return Return", ConfirmReset},
        {"Escape", Reset},
        {"Escape", Profiles},
        {"Escape", Title},
        {"Return Return Return Return", Difficulty},
        {"Escape", Songs},
        {"Escape Down Return", Join},
        {"Escape", Main},
        {"Return Space Return Return", SecondDifficulty},
        {"Escape", FirstDifficulty},
        {"Escape Escape Down Return", HighScores},
        {"Escape Down Return", Options},
        {"Escape", Saving},
        {"Up Return Return", Main},  // No, and then Ok
        {"Down Return Up Return Return", Quit},
        {"Escape", Main},
    };
    SampleGame game;
    for (const auto& [keys, page] : walk) {
        game.Tap(keys);
        ASSERT_TRUE(game.Shows(page)) << "not on page " << static_cast<int>(page) << " after " << keys;
    }
    // The walk passes the Saving page and answers No there, so nothing may have been written.
    EXPECT_FALSE(game.console.saves.Has("GAMEDATA"));
}

TEST(SampleGameMenus, NamesAndOptionsAreSavedAndAResetProfileIsGone)
{
    // The folder outlives both games. The first one ends with its block, before the second starts
    // and reads what it saved.
    const TempFolder saves;
    {
        SampleGame game({.saveFolder = saves.Path()});
        // Two Returns open the Name page. After Left, four Returns clear the four letters of the
        // name on offer, and the last Return tries to accept what is left.
        game.Tap("Return Return Left Return Return Return Return Right Return");
        EXPECT_TRUE(game.Shows(Menu::Name)) << "an empty name was accepted";
        game.Tap("Right Down Return Right Return Left Left Up Return");  // H, I, and OK
        game.Tap("Down Down Down Return Left Down Right Right Right Down Return Down Return");
        game.Wait(0.5);
        game.Tap("Escape");
        game.AcceptSave();
    }
    SampleGame game({.saveFolder = saves.Path()});
    // No key has been tapped by the test since the restart, so these values can only come from the
    // save.
    EXPECT_STREQ(TestScene::Obj(kStatsObject).GetAttributeVal_String("GamerT1"), "HI");
    EXPECT_THAT((std::array{ReadStat("MusicV"), ReadStat("SFXVol"), ReadStat("miEvent"), ReadStat("prof1P")}),
                testing::ElementsAre(7, 10, false, true));
    EXPECT_STREQ(g_pWorldRoot->GetName(), "World_Menus_wide");

    game.Tap("Return Up Return Return Down Return");
    game.AcceptSave();
    EXPECT_THAT(saves.ReadText("GAMEDATA"), testing::Not(testing::HasSubstr("HI\n")));
    game.Tap("Return");
    // A profile in use would lead on to the main page; after the reset, the same key asks for a
    // name again.
    EXPECT_TRUE(game.Shows(Menu::Name));
}

TEST(SampleGameMenus, AFailedSaveIsNoDeadEndAndIsOfferedAgain)
{
    SampleGame game;
    game.GoToMainMenu();
    // A folder that is not empty now stands where the save file has to go, so writing the save
    // fails.
    game.console.saves.MakeFolder("GAMEDATA/in the way");
    game.Tap("Up Return");
    ASSERT_TRUE(game.Shows(Menu::Saving));
    game.Tap("Return", 2.75);
    game.Tap("Up Return Escape");  // Cancel in place of Retry, and on
    EXPECT_TRUE(game.Shows(Menu::Quit));

    // With the obstacle gone, the same save can succeed when it is offered again.
    std::filesystem::remove_all(game.console.saves.Path("GAMEDATA"));
    game.Tap("Escape Return");
    game.AcceptSave();
    EXPECT_TRUE(game.console.saves.Has("GAMEDATA"));
}

// The keys are rehearsed here, and then played to the program itself.
TEST(SampleGameSongs, APerfectSongIsSavedAndFoundAfterARestart)
{
    constexpr int kNotes = 53;
    std::string script;
    {
        SampleGame game;
        game.GoToMainMenu();
        game.Tap("Return");
        game.StartSong(kKites, {Easy});
        game.PlayUntil();
        EXPECT_EQ(ReadStat("PHit"), kNotes);
        EXPECT_EQ(ReadStat("Rate"), 3);
        game.Tap("Return");
        game.AcceptSave();
        // The power command at the current time ends the other run where this one stopped. The
        // taps before it carry times on the host's clock, so they fall at the same points of that
        // run.
        script = game.Script() + At(game.Now(), "power");
    }
    const Playthrough program;
    const Playthrough::Result result = program.Play(script);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors, "");

    // This game starts on the save that the separate program wrote, not on anything left over from
    // the rehearsal above.
    SampleGame restarted({.saveFolder = program.folder.Path("saves")});
    restarted.Tap("Return Return Down Down Return");
    EXPECT_EQ(ListedScores(), std::vector(2, PerfectScore(kNotes))) << "as the profile's best, and as the record";
}

TEST(SampleGameSongs, TwoPlayersPlayTheirOwnChartsAndTheMixNeverClips)
{
    SampleGame game;
    game.GoToMainMenu();
    game.Tap("Down Return Space");
    // Full volume for music and effects is the loudest mix, and so the hardest case for the check
    // on clipping below.
    for (const char* category : {kMusicCategory, kEffectCategory})
        g_App->audio->SetCategoryVolume(category, 1.0f);

    const SoundRecording recording;
    // Only the second player swings late, by 60 ms, which turns each Perfect into a Great while
    // the first player's hits stay Perfect.
    game.lateness[1] = 0.06;
    game.StartSong(kComet, {Hard, Normal});
    game.PlayUntil();
    game.Wait(3);
    EXPECT_TRUE(game.Shows(Menu::DuetResults));
    EXPECT_EQ(TestScene::Int(kDuetStatsObject, "CScore0"), PerfectScore(203));
    // A Great earns three quarters of a Perfect: 155 notes would give 6000 + 400 * 125 = 56000,
    // and so 42000 here.
    EXPECT_EQ(TestScene::Int(kDuetStatsObject, "CScore1"), PerfectScore(155) * 3 / 4) << "all Great";

    const ::Sound sound = recording.Finish();
    // The lower bound rules out a recording that is silent or nearly so, which would pass the
    // upper one without proving anything. 32767 is the largest 16-bit sample.
    EXPECT_THAT(std::max(sound.left.Peak(), sound.right.Peak()),
                testing::AllOf(testing::Gt(10000), testing::Lt(32767)));
}

TEST(SampleGameSongs, EachMiniEventCanBeWon)
{
    // The keys of each beat, which come a little after it.
    const struct {
        const Song& song;
        std::vector<const char*> beats;
        int hits;
    } events[] = {
        {kKites, {"A", "", "D", "", "A", "", "D", "", "D", "", "D", "", "A", "", "D", "", "A", "", "A"}, 8},
        {kTram, {"", "", "", "", "A", "E", "D", "E", "E", "A", "Q", "D"}, 4},
        {kComet, {"A", "D", "A", "D", "A", "D", "E", "A", "D", "A", "D", "A", "D", "D", "E", "A"}, 13},
    };
    SampleGame game;
    game.GoToMainMenu();
    game.Tap("Return");
    for (const auto& [song, beats, hits] : events) {
        const double start = song.TimeOfBar(song.MiniStartBar());
        game.StartSong(song, {Easy});
        game.PlayUntil(start);
        const int before = TestScene::Int("game", "score");
        for (int beat = 0; const char* keys : beats) {
            // Each target counts from the start of the song, so the quarter second that Tap spends
            // after a key does not push later beats back. An empty string presses nothing, but its
            // beat is still waited out.
            game.PlayUntil(start + beat++ * song.BeatLength() + 0.15);
            game.Tap(keys);
        }
        game.PlayUntil(song.TimeOfBar(song.MiniStopBar()) + 0.3);
        // The score was read just before the event, so the difference is what the event alone
        // brought: for the first song 50 * 8 + 2000 = 2400.
        EXPECT_EQ(TestScene::Int("game", "score") - before, 50 * hits + 2000) << song.name;

        // Leaves by way of the pause menu, because StartSong insists on the choice of songs in the
        // next round.
        game.Tap("Escape Up Return");
        game.Wait(0.5);
    }
}

TEST(SampleGameSongs, NotesArriveOnTheBeatAtTheStartAtTheEndAndAfterPauses)
{
    SampleGame game;
    game.GoToMainMenu();
    game.Tap("Return");
    game.StartSong(kComet, {Normal});
    game.Tap("Escape Down Return");  // Retry
    ASSERT_TRUE(game.WaitUntil([] { return TestScene::Int("game", "over"); }, 1));
    // With the effects silent, the onsets found in the recording are those of the music and not of
    // the hits.
    g_App->audio->SetCategoryVolume(kEffectCategory, 0.0f);

    // Arrivals are on the host's clock; subtracting this moment turns them into positions in the
    // recording.
    const double recordingStart = game.Now();
    const SoundRecording recording;
    std::vector<double> arrivals;
    const auto watchNextNote = [&] {
        ASSERT_TRUE(game.WaitUntil([] { return !SampleGame::Notes().empty(); }, 10));
        arrivals.push_back(game.Notes().front().arrival);
    };

    watchNextNote();
    // The last goes by way of the Home menu.
    for (double time = 8; const char* keys : {"P Return", "Escape Escape", "P Return", "H H Return Return"}) {
        // The targets are 15, 22, 29 and 36 seconds. They count from StartSong, so the time spent
        // on Retry and in earlier pauses is included.
        game.PlayUntil(time += 7);
        game.Tap(keys, 1);
        // The last key has already asked to go on, yet a second later the game must still be
        // paused; only then does the wait below see the pause end.
        ASSERT_TRUE(g_bPaused) << keys;
        ASSERT_TRUE(game.WaitUntil([] { return !g_bPaused; }, 3));
        game.Frame();
        watchNextNote();
    }
    // Adds a slot for the last note. The loop overwrites it twice a second while notes are on
    // their way, so it ends up with the arrival seen last.
    arrivals.emplace_back();
    for (double time = 40; game.IsInSong(); game.PlayUntil(time += 0.5)) {
        if (!game.Notes().empty())
            arrivals.back() = game.Notes().front().arrival;
    }
    EXPECT_EQ(ReadStat("MHit"), 0);

    const Signal sound = recording.Finish().left;
    for (const double arrival : arrivals) {
        const Onset onset = FindOnset(sound, arrival - recordingStart);

        // The sound has to set in within 20 ms of the arrival that was worked out from the note's
        // progress.
        EXPECT_NEAR(onset.offset, 0.0, 0.02) << arrival;
        EXPECT_GT(onset.rise, 3.0) << arrival;
    }
}

TEST(SampleGameRuns, OneScriptGivesTheSamePicturesSoundAndSave)
{
    std::string script = "0 record sound.wav\n";
    {
        SampleGame game;
        game.GoToMainMenu();
        game.Tap("Down Down Down Return Escape");
        game.AcceptSave();
        game.Tap("Down Down Return");
        game.StartSong(kComet, {Hard});
        game.PlayUntil(4);
        // Power follows a tenth of a second after the shot, which leaves a few frames for the
        // picture to be taken.
        script += game.Script() + At(game.Now(), "shot song.png") + At(game.Now() + 0.1, "power");
    }
    const Playthrough runs[2];
    for (const Playthrough& run : runs)
        EXPECT_EQ(run.Play(script).errors, "");
    for (const char* file : {"song.png", "sound.wav", "saves/GAMEDATA"}) {
        // Presence is checked by itself, so that a file missing from both runs cannot pass as
        // equal. The contents are compared within EXPECT_TRUE, which does not print them on
        // failure as EXPECT_EQ would.
        EXPECT_TRUE(runs[0].folder.Has(file)) << file;
        EXPECT_TRUE(runs[0].folder.Read(file) == runs[1].folder.Read(file)) << file;
    }
}

TEST(SampleGameRuns, RealKeysInARealWindowLeadIntoASongAndPauseIt)
{
    const XServer server;
    // SDL's dummy driver needs no sound device. It has to be chosen before the game starts and
    // opens its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SampleGame game({.unattended = false});
    // Puts the window in the corner of the screen at 640 by 480, so that a pixel of the screen is
    // the same pixel of the window, and gives it the focus that the keys need.
    ASSERT_TRUE(XServer::OnWindow("windowmove %1 0 0 windowsize --sync %1 640 480 windowfocus --sync %1"));
    const auto type = [&](const std::string& key) {
        // Key down and key up are sent apart, with six frames after each, about a tenth of a
        // second, so that the game sees the key held and then released.
        for (const std::string action : {"keydown ", "keyup "}) {
            ASSERT_EQ(std::system(("xdotool " + action + key).c_str()), 0);
            for (int frame = 0; frame < 6; ++frame)
                game.Frame();
        }
    };

    // Time is real here, so a press may fall into a change of page, which ignores it.
    for (int press = 0; press < 60 && !SampleGame::IsInSong(); ++press)
        type("Return");
    ASSERT_TRUE(game.WaitUntil([] { return SampleGame::IsInSong() && TestScene::Int("game", "pActive"); }, 30));
    type("Escape");
    EXPECT_TRUE(game.WaitUntil([] { return g_bPaused; }, 10));

    // The halo of "Resume".
    constexpr Color kHalo = disc::palette::kAmber;
    EXPECT_TRUE(game.WaitUntil(
        [&]() -> bool {
            // The point is in screen coordinates and relies on the window's place and size set
            // above. Each channel may differ by up to 8, and the screen is read again after each
            // frame until it matches.
            return IsNearRgb(server.ReadScreen().At(170, 210), {kHalo.r, kHalo.g, kHalo.b, 255}, 8);
        },
        10));
}

}  // namespace
