#include "engine/services/save/GLoadSaveMan.h"
#include "game/SaveText.h"
#include "platform/core/ZRSystem.h"
#include "tests/support/engine/SongScenes.h"
#include "tests/support/engine/TestGame.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <sstream>

namespace {

using namespace disc::scene;
using Lines = std::map<int, std::string>;
using testing::ElementsAre;

constexpr const char* kStats = "RhythmGameStats_z1";

// Stands in for the end of a save by calling the callback directly with the result a test wants,
// so no storage is involved.
void FinishSaveAs(MC_RESULT result)
{
    IOCallBack(LoadSaveState::SaveBuffer, result);
}

struct Saves : TestGame {
    explicit Saves(host::Settings settings = {}) : TestGame(std::move(settings))
    {
        for (const char* name : {"song", "slot", "asBest", "score", "rating", "profile", "letter"})
            in.Var(name, 0);
        // The two flags start as the opposite of what the score test expects, so both have to be
        // written to pass.
        screen.Var("strNum", 10).Var("won10", false).Var("won86", true);
        screen.Var("MusicV", 3).Var("miEvent", 5).Var("TvScr", true);  // options that are not all bools
        screen.Add("points").Var("highScr", -5).Var("rating", -5);
        screen.Add("stars").Var("rating", -5);
        // Comes last, since everything added to the scene above has to be there when it is loaded.
        Load(global);
    }

    bool Run(Statement statement) { return TestGame::Run(global, std::move(statement), &Obj("in")); }

    bool Enter(const char* keyword, int song, int slot, bool asBest, int score, int rating, int profile)
    {
        const std::pair<const char*, int> values[] = {
            {"song", song},   {"slot", slot},     {"asBest", asBest},
            {"score", score}, {"rating", rating}, {"profile", profile},
        };
        for (const auto& [name, value] : values)
            Obj("in").SetAttrib(name, value);
        // The values go in as attributes of "in" and not as literals. My("profile") finds the same
        // object, because Run makes "in" the one that runs the statement.
        return Run(Ask(keyword, in["song"], in["slot"], in["asBest"], in["score"], in["rating"], My("profile")));
    }

    std::string Type(std::initializer_list<int> letters)
    {
        // One statement runs per letter, and the typed tag carries over from one call to the next,
        // so a test sees what was there before as well.
        for (const int letter : letters) {
            Obj("in").SetAttrib("letter", letter);
            Run(Do("INPUT_GAMERTAG", My("letter")));
        }
        return Text("GamerT");
    }

    static std::string Text(const char* attribute) { return Obj(kStats).GetAttributeVal_String(attribute); }

    /// Those that are not "-1", of exactly a thousand.
    static Lines SetLines()
    {
        Lines lines;
        std::istringstream text(g_cCustomSaveData);
        int number = 0;
        for (std::string line; std::getline(text, line); ++number) {
            if (line != "-1")
                lines[number] = line;
        }
        // A rewrite must bring the text back to full length, even if it was shorter before; each
        // call checks this on the side.
        EXPECT_EQ(number, 1000);
        return lines;
    }

    static void WriteLines(const Lines& lines)
    {
        std::string text;
        for (int number = 0; number < 1000; ++number)
            text += (lines.contains(number) ? lines.at(number) : "-1") + "\n";
        std::strcpy(g_cCustomSaveData, text.c_str());
    }

    Scene global = GlobalSceneForSongs();
    Object& in = global.Add("in");
    Object& screen = global.Add("screen");
    const Value stats = ObjectNamed(kStats);
};

TEST(ScoreActions, AResultGoesToItsSlotAndToTheSongsBestIfItBeatsThat)
{
    Saves game;
    game.WriteLines({{17, "6"}, {999, "7"}});
    game.Enter("SAVE_HIGN_SCORE", 10, 2, false, 5000, 4, 1);
    // The slot is overwritten although 4000 is less than the 5000 it held, while the best keeps
    // the 5000.
    game.Enter("SAVE_HIGN_SCORE", 3, 2, false, 4000, 3, 1);  // no song has this id, so it is the record's number
    game.Enter("SAVE_HIGN_SCORE", 86, 3, false, 900, 2, 2);
    // With asBest set, the best is written whatever it was, here 800 over 900, and the slot and
    // profile are not looked at.
    game.Enter("SAVE_HIGN_SCORE", 86, 77, true, 800, 1, -9);
    Lines expected = {{17, "6"},    {80, "5000"}, {81, "4"},    {90, "4000"}, {91, "3"},
                      {820, "800"}, {821, "1"},   {838, "900"}, {839, "2"},   {999, "7"}};
    EXPECT_EQ(game.SetLines(), expected);

    FinishSaveAs(MC_RESULT::SaveCompleted);
    // An equal score is not a higher one: the slot already holds 4000.
    EXPECT_FALSE(game.Enter("IS_HIGNEST_SCORE", 10, 2, false, 4000, 5, 1));
    EXPECT_FALSE(game.Enter("IS_HIGNEST_SCORE", 10, 2, true, 4500, 5, 1));
    EXPECT_EQ(game.SetLines(), expected);
    // 4500 beats the slot's 4000 and is written there at once, but the best stays, being 5000.
    EXPECT_TRUE(game.Enter("IS_HIGNEST_SCORE", 10, 2, false, 4500, 5, 1));
    expected[90] = "4500", expected[91] = "5";
    EXPECT_TRUE(game.Enter("IS_HIGNEST_SCORE", 86, 0, true, 801, 0, 0));
    expected[820] = "801", expected[821] = "0";
    EXPECT_EQ(game.SetLines(), expected);
    // The backup went with the completed save, and asking for the highest score does not make a
    // new one even when it writes.
    EXPECT_EQ(tempCustomSaveData, nullptr);
}

TEST(ScoreActions, ASlotOrProfileOutOfRangeLiesInANeighbouringRecordAndNothingLiesOutsideTheText)
{
    Saves game;
    game.Enter("SAVE_HIGN_SCORE", 10, 0, false, 100, 1, 0);  // slot 0 is the song's best
    game.Enter("SAVE_HIGN_SCORE", 10, 4, false, 90, 2, 0);
    // 20 + 20 + 18 + 2 = 60, which is where record 2 keeps its best.
    game.Enter("SAVE_HIGN_SCORE", 1, 1, false, 50, 3, 3);    // in the record of song 2
    game.Enter("SAVE_HIGN_SCORE", 0, 1, false, 70, 4, -1);   // on the unused lines before the songs
    game.Enter("SAVE_HIGN_SCORE", 45, 1, false, 30, 5, 0);   // record 45, after the songs
    game.Enter("SAVE_HIGN_SCORE", 49, -1, false, 20, 1, 0);  // the last two lines; the best would be past the end
    game.Enter("SAVE_HIGN_SCORE", 49, 1, true, 10, 1, 0);
    game.Enter("SAVE_HIGN_SCORE", INT32_MAX, 1, false, 10, 1, 0);
    Lines expected = {{16, "70"},  {17, "4"},  {20, "70"},  {21, "4"},  {40, "50"},  {41, "3"},
                      {60, "50"},  {61, "3"},  {80, "100"}, {81, "1"},  {88, "90"},  {89, "2"},
                      {920, "30"}, {921, "5"}, {922, "30"}, {923, "5"}, {998, "20"}, {999, "1"}};
    EXPECT_EQ(game.SetLines(), expected);

    // Record -40 would begin at line -780, so there is nothing to beat and nothing to write.
    EXPECT_FALSE(game.Enter("IS_HIGNEST_SCORE", -40, 1, true, 100, 1, 0));
    EXPECT_FALSE(game.Enter("IS_HIGNEST_SCORE", 10, 4, false, 90, 1, 0));
    EXPECT_TRUE(game.Enter("IS_HIGNEST_SCORE", 10, 4, false, 95, 7, 0));
    expected[88] = "95", expected[89] = "7";
    EXPECT_EQ(game.SetLines(), expected);
}

TEST(ScoreActions, ARefusedResultStillLeavesABackupForACancelledSave)
{
    Saves game;
    game.WriteLines({{80, "5000"}, {81, "4"}});
    game.Enter("SAVE_HIGN_SCORE", INT32_MAX, 1, false, 100, 1, 0);  // no line of the text is there
    // The backup is made before it is known whether the result has a line to go to.
    EXPECT_NE(tempCustomSaveData, nullptr);
    EXPECT_TRUE(game.Enter("IS_HIGNEST_SCORE", 10, 1, false, 6000, 5, 0));  // writes, and takes no backup
    EXPECT_EQ(game.SetLines(), (Lines{{80, "6000"}, {81, "5"}, {82, "6000"}, {83, "5"}}));

    // The backup dates from before both calls, so cancelling also takes back the 6000 that the
    // second one wrote.
    FinishSaveAs(MC_RESULT::SaveCancelled);
    EXPECT_EQ(game.SetLines(), (Lines{{80, "5000"}, {81, "4"}}));
    EXPECT_EQ(tempCustomSaveData, nullptr);
}

TEST(ScoreActions, AScreenShowsASlotOrTheBestAndWhichSongsHaveAScore)
{
    Saves game;
    game.WriteLines({{4, "8"}, {5, "1"}, {80, "5000"}, {81, "4"}, {90, "4000"}, {91, "3"}, {830, "0"}});
    const auto shown = [&](int slot, int profile) {
        game.Obj("in").SetAttrib("slot", slot);
        game.Obj("in").SetAttrib("profile", profile);
        EXPECT_TRUE(game.Run(Do("LOAD_HIGH_SCORES", game.screen, game.in["slot"], game.in["profile"])));
        return std::vector{game.Int("points", "highScr"), game.Int("stars", "rating")};
    };
    EXPECT_THAT(shown(1, 1), ElementsAre(0, 0));
    // 80 - 2 * 38 = 4: a slot far below zero is still read as long as its line exists.
    EXPECT_THAT(shown(-38, 0), ElementsAre(8, 1)) << "lines 4 and 5, before the songs";
    EXPECT_THAT(shown(INT32_MAX, INT32_MAX), ElementsAre(0, 0));
    EXPECT_THAT(shown(2, 1), ElementsAre(4000, 3));
    // The rating goes to "stars" alone, although "points" has an attribute of that name too.
    EXPECT_EQ(game.Int("points", "rating"), -5);

    game.Run(Do("LOAD_HIGHSCORE_TO_OBJECT", game.screen, game.in["slot"], game.in["profile"], "won"));
    EXPECT_EQ(game.Int("screen", "won10"), 1);
    EXPECT_EQ(game.Int("screen", "won86"), 0);

    EXPECT_TRUE(game.Run(Do("LOAD_HIGHEST_SCORES", game.screen)));
    EXPECT_EQ(game.Int("points", "highScr"), 5000);
    // "in" has no children to show a score.
    EXPECT_FALSE(game.Run(Do("LOAD_HIGHEST_SCORES", game.in)));
}

TEST(ProfileActions, ATagIsTypedAndGivenToAProfile)
{
    Saves game;
    const Attribute typed = Of(kStats, "GamerT");
    game.Run(Do("INPUT_BACKSPACE"));
    EXPECT_FALSE(game.Run(Ask("HAS_INPUT_GAMER_TAG", typed)));
    // Letters are numbered from 1 to 26; 0, 27 and -1 type nothing. The tag stops at nine letters,
    // so the last one, J, is dropped.
    EXPECT_EQ(game.Type({3, 0, 27, -1, 1, 26, 4, 5, 6, 7, 8, 9, 10}), "CAZDEFGHI");
    // With 0 as its first argument the statement stores nothing and only empties the typed tag,
    // which is why the next letters start afresh.
    game.Run(Do("SAVE_GAMER_TAG", 0, game.in["profile"]));
    EXPECT_EQ(game.Type({2, 15, 2}), "BOB");
    game.Run(Do("INPUT_BACKSPACE"));
    EXPECT_TRUE(game.Run(Ask("HAS_INPUT_GAMER_TAG", typed)));
    EXPECT_FALSE(game.Run(Ask("HAS_DUPLICATE_GAMER_TAG", typed)));

    // Profile 2 is the third and last, so 3 gets no line; the typed tag is emptied all the same.
    for (const int profile : {2, 3}) {
        game.Obj("in").SetAttrib("profile", profile);
        game.Run(Do("SAVE_GAMER_TAG", 1, game.in["profile"]));
        EXPECT_EQ(game.Type({2, 15}), "BO");
    }
    EXPECT_EQ(game.SetLines(), (Lines{{2, "BO"}, {9, "1"}}));
    EXPECT_EQ(game.Text("GamerT3"), "BO");
    EXPECT_TRUE(game.Run(Ask("HAS_DUPLICATE_GAMER_TAG", typed)));

    game.Run(Do("SET_PROFILES", 2));
    EXPECT_EQ(game.Int(kStats, "Prof"), 2);
}

TEST(ProfileActions, OptionsStandOnTheirLinesAndACancelledSaveTakesThemBack)
{
    Saves game({.language = host::Language::Spanish});
    g_App->system->SetLanguage();
    // Each line tests one way of reading: a tag that is too long, one with "-1" inside it, an
    // empty one, an option left at "-1", a flag of 7, and a word where a number belongs. The text
    // ends before the line of "hKey4".
    std::strcpy(g_cCustomSaveData, "A VERY LONG TAG\nx-1x\n\n9\n-1\n0\n7\n1\n0\nword\n1\n2\n21\n22\n23");
    game.Run(Do("LOAD_CONFIGS"));
    // Tags are cut to ten characters, "-1" anywhere in a line means no tag and gives the default
    // name in the system's language, and an empty line is a real, empty tag.
    EXPECT_THAT((std::vector{game.Text("GamerT1"), game.Text("GamerT2"), game.Text("GamerT3")}),
                ElementsAre("A VERY LON", "PERFIL 2", ""));
    const std::pair<const char*, int> options[] = {
        {"MusicV", 9}, {"SFXVol", 5}, {"miEvent", 0}, {"TvScr", 1},  {"prof1P", 1}, {"prof2P", 0}, {"prof3P", 0},
        {"CutSce", 1}, {"ConSch", 2}, {"hKey1", 21},  {"hKey2", 22}, {"hKey3", 23}, {"hKey4", -1},
    };
    Lines expected = {{0, "A VERY LON"}, {1, "x-1x"}, {2, ""}};
    for (int line = 3; const auto& [name, value] : options) {
        EXPECT_EQ(game.Int(kStats, name), value) << name;
        expected[line++] = std::to_string(value);
    }
    // "hKey4" is -1, which SetLines takes for an empty line.
    expected.erase(15);

    const std::string before = g_cCustomSaveData;
    game.Run(Do("BOP_SAVE_BUFFER", game.stats, ScriptNamed("")));
    EXPECT_EQ(game.SetLines(), expected);

    FinishSaveAs(MC_RESULT::SaveCancelled);
    EXPECT_EQ(g_cCustomSaveData, before);
    EXPECT_FALSE(game.Run(Ask("IS_CALLBACK_TYPE", 3)));
    EXPECT_TRUE(game.Run(Ask("IS_CALLBACK_TYPE", 4)));
    // Asking uses the answer up: the type matches once and is then gone.
    EXPECT_FALSE(game.Run(Ask("IS_CALLBACK_TYPE", 4)));
}

TEST(ProfileActions, AnOptionIsSavedAsItsAttributesIntegerWhateverItsType)
{
    Saves game;
    game.Run(Do("BOP_SAVE_BUFFER", game.screen, ScriptNamed("")));
    // "miEvent" is an integer on this object and is saved as 5, not as a flag. Options that the
    // object lacks leave their lines alone.
    EXPECT_EQ(game.SetLines(), (Lines{{3, "3"}, {5, "5"}, {6, "1"}}));
}

TEST(ProfileActions, ResettingAProfileWipesItsLinesAndOneOutOfRangeThoseWhereItsWouldBe)
{
    Saves game;
    Lines lines = {{0, "ANN"}, {1, "BOB"}, {7, "1"},  {8, "1"},  {20, "9"}, {27, "1"},
                   {28, "2"},  {33, "3"},  {34, "4"}, {40, "9"}, {828, "5"}};
    game.WriteLines(lines);
    game.Run(Do("LOAD_CONFIGS"));
    EXPECT_FALSE(game.Run(Do("RESET_PROFILE", kNobody, 1)));
    EXPECT_EQ(game.SetLines(), lines);

    // Profile 3's lines would begin each next record, and profile -1's end the one before it.
    game.Run(Do("RESET_PROFILE", game.stats, 3));
    game.Run(Do("RESET_PROFILE", game.stats, -1));
    lines.erase(40), lines.erase(20);
    EXPECT_EQ(game.SetLines(), lines);
    EXPECT_EQ(game.Text("GamerT1"), "ANN");

    game.Run(Do("RESET_PROFILE", game.stats, 1));
    EXPECT_EQ(game.SetLines(), (Lines{{0, "ANN"}, {7, "1"}, {8, "0"}, {27, "1"}, {34, "4"}}));
    EXPECT_EQ(game.Text("GamerT2"), "PROFILE 2");
    EXPECT_EQ(game.Int(kStats, "prof2P"), 0);
    EXPECT_EQ(game.Text("GamerT1"), "ANN");

    game.Run(Do("RESET_GAMEDATA", game.stats));
    EXPECT_EQ(game.SetLines(), Lines{});
    EXPECT_EQ(game.Text("GamerT1"), "PROFILE 1");
    EXPECT_EQ(game.Int(kStats, "prof1P"), 0);
}

TEST(ScoreActions, AMissingTagLineKeepsTheTagAndARewriteLeavesWhatLiesAfterTheText)
{
    Saves game;
    game.WriteLines({{0, "ANN"}, {1, "BOB"}, {2, "CY"}});
    game.Run(Do("LOAD_CONFIGS"));
    // Fills the whole buffer with a visible letter, so that any byte written behind the new text
    // would show.
    std::memset(g_cCustomSaveData, 'x', kSaveTextSize);
    std::strcpy(g_cCustomSaveData, "DEE\n");

    game.Enter("SAVE_HIGN_SCORE", 10, 1, false, 700, 2, 0);
    // The text has only its first line left, so the second and third tags come from the attributes
    // loaded earlier, while "DEE" in the text wins over the loaded "ANN".
    EXPECT_EQ(game.SetLines(),
              (Lines{{0, "DEE"}, {1, "BOB"}, {2, "CY"}, {80, "700"}, {81, "2"}, {82, "700"}, {83, "2"}}));
    const size_t end = std::strlen(g_cCustomSaveData);
    EXPECT_EQ(std::string(g_cCustomSaveData + end + 1, 4), "xxxx");
    EXPECT_EQ(g_cCustomSaveData[kSaveTextSize - 2], 'x');
}

TEST(ScoreActions, ATextThatWouldOutgrowItsBufferStaysAsItIs)
{
    Saves game;
    // Lines of ten digits fill the buffer to the end, so no room is left for a longer text.
    std::memset(g_cCustomSaveData, '9', kSaveTextSize);
    for (size_t end = 10; end < kSaveTextSize; end += 11)
        g_cCustomSaveData[end] = '\n';
    const std::string before(g_cCustomSaveData, kSaveTextSize - 1);

    testing::internal::CaptureStderr();
    // The score would have been a new one, yet the answer is false, because nothing could be
    // written.
    EXPECT_FALSE(game.Enter("IS_HIGNEST_SCORE", 86, 1, false, 100, 1, 0));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("left unchanged"));
    EXPECT_EQ(g_cCustomSaveData, before);
}

}  // namespace
