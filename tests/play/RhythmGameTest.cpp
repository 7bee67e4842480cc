// The rhythm games in the whole program: from a key, through the controllers and the gestures, to the screen.

#include "tests/support/Pictures.h"
#include "tests/support/Playthrough.h"
#include "tests/support/engine/SongScenes.h"
#include "tests/support/engine/TestWorld.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>

namespace {

using namespace disc::scene;
using disc::Chart;
using disc::Lane;
using testing::ElementsAre;
using testing::ElementsAreArray;

constexpr const char* kStats = "RhythmGameStats_z1";
// About 16.7 ms, so the three frames that the retrace test waits before its second shot come to
// about 50 ms.
constexpr double kFrame = 1 / 59.94;

/// A disc of one song, which Down loads, Up sets going at time 0, and Plus pauses. It shows numbers as meters: a mark
/// in a row of its own, as many pixels from the left as the number says.
class Show {
public:
    // The game is made from `stage` and `note`, so both have to be declared above `game`: members
    // are initialised in the order of their declaration, not in that of this list.
    explicit Show(int players = 1) : game(players == 1 ? AddOnePlayerGame(stage, note) : AddTwoPlayerGame(stage, note))
    {
        // A Show writes charts and a world into its disc, so it works on a copy in the folder of
        // its own run and leaves the sample as it is.
        std::filesystem::copy(SampleDiscFolder(), run.folder.Path("disc"), std::filesystem::copy_options::recursive);
        run.arguments = {"-path", run.folder.Path("disc")};

        // A frame is 0.0167 of a lane, and each window reaches 0.04 further than the one inside it.
        game.Set({{"pPfRgMn", 0.98f}, {"pGtRgMn", 0.94f}, {"pGdRgMn", 0.90f}, {"pMsRgMn", 0.86f}});
        // The two tables mirror each other round 1, and a lane takes one second. A key 0.04 s off
        // thus misses the innermost window, which reaches 0.02, and falls in the next, which
        // reaches 0.06, with a frame to spare. Likewise 0.08 falls in the third and 0.12 in the
        // outermost.
        game.Set({{"pPfRgMx", 1.02f}, {"pGtRgMx", 1.06f}, {"pGdRgMx", 1.10f}, {"pMsRgMx", 1.14f}});

        const std::string suffix = players == 1 ? "RHYTHMGAME" : "RTHMGAME_MULTI";
        // Clearing `pActive` here closes the condition below, so a further `lastNt` adds nothing
        // to `ends`. The meters of `ends` rely on this to read 1 for a song that ended once.
        const Statement end = Steps({Do("END_" + suffix, game), Set(game["pActive"], false), Add(director["ends"], 1)});
        game.On("lastNt", {If(All({My("pNotes") == true, My("pActive") == true}), {end})});

        constexpr int kPlus = 0, kUp = 2, kDown = 3;
        const auto pressed = [](int bit) { return Ask("IF_BOP_BUTTON_PRESSED", bit); };
        director.Var("ends", 0).Var("one", 1);
        // The test of interruptions presses H and unplugs a controller, for which these two are
        // switched on shortly after the scene has loaded.
        director.On("onLoad", {After(0.1f, {Do("WII_ENABLE_HOME_MENU", 1), Do("PAD_ENABLE_DISCONNECT", 1)})});
        director.On("always",
                    {
                        If(pressed(kDown), {Do("START_" + suffix, game, "")}),
                        If(pressed(kUp), {Call("begin")}),
                        If(pressed(kPlus), {If(Ask("IS_PAUSED"), {Do("RESUME_GAME")}).Else({Do("PAUSE_GAME", kMe)})}),
                    });
        stage.Add("camera").At(0, 0, 10).With("Camera");

        // `At` adds kSongStart, so this comes 3 s into the run, whatever the song's start is set
        // to. The others follow from the song: with a start of 5 they come at 4, 4.5 and 5 s.
        At(-kSongStart + 3, "tap Return");
        At(-1, "plug 2");
        Tap(-0.5, "Down");
        Tap(0, "Up");
    }

    // The multimap sorts by time, so a test may add its commands in any order. Commands of the
    // same time stay in the order in which they were added, which puts a key before a shot that is
    // asked for after it.
    void At(double time, const std::string& command) { m_script.emplace(kSongStart + time, command); }
    void Tap(double time, const std::string& key) { At(time, "tap " + key); }
    void Shoot(double time, const std::string& name) { At(time, "shot " + name + ".png"); }

    /// Shows an attribute in so many `unit`s.
    void Meter(const Attribute& source, float unit = 1)
    {
        // The script has an object of its own, before the mark, so that the mark moves in the same frame.
        const std::string mark = "mark" + std::to_string(m_meters);
        // The range from 0 to 1 is mapped to kZero and 1 / unit pixels further, and larger or
        // negative values go on along the same line. With a unit of 8, a score of 1760 puts the
        // mark at 20 + 220 = 240.
        stage.Add(mark + "mover")
            .On("always", {Do("NORMALIZE_RANGE", source, director["one"], Of(mark, "2Dtx"), kZero, kZero + 1 / unit)});
        // Eleven units of the stage make ten pixels of the picture, so the third meter starts at
        // 22 units, or 20 pixels, and `Read` samples it at 25. Change this step and the one in
        // `Read` together. The count goes up only here, after both names have been made from it.
        const float top = 11.0f * static_cast<float>(m_meters++);  // ten pixels a row
        stage.Add(mark).At(kZero, top).Quad(0, 0, 3, 11, {{"shpclr", Rgba(0, 0, 255)}}).Set("2DPri", 9);
    }

    // The suffix goes on the end of the attribute's name: with "1", the count "PHit" becomes
    // "PHit1", that of the second player.
    void Meters(std::string_view object, std::initializer_list<const char*> attributes, const std::string& suffix = "")
    {
        for (const char* attribute : attributes)
            Meter(Of(object, attribute + suffix));
    }

    /// Plays up to `time`, shoots "end", and answers what was reported.
    std::string Play(double time)
    {
        // The shot comes a tenth of a second before the power goes off, so the picture is taken
        // while the game still runs. Meters, keys and charts have to be added before this call,
        // and a Show is played once, since the call adds to the script, to `begin` and to the
        // stage.
        Shoot(time, "end");
        At(time + 0.1, "power");
        std::string script;
        for (const auto& [when, command] : m_script)
            script += std::to_string(when) + " " + command + "\n";

        // Put after the test's own code, this opens the condition on `lastNt`. Up then runs the
        // whole as the script "begin".
        begin.push_back(Set(game["pActive"], true));
        stage.Script("begin", begin);
        WriteWorld(disc, {{"GLOBAL"}, {"Song"}}, {global, stage.Import(global)});
        const Playthrough::Result result = run.Play(script);
        EXPECT_EQ(result.status, 0);
        return result.errors;
    }

    /// The meters, in the order in which they were added.
    std::vector<int> Read(const std::string& shot = "end") const
    {
        // The left edge of the blue mark gives the value. Values below zero can be read too, as
        // there are kZero pixels to the left of the zero: -14 is a mark at x = 6. If a row has no
        // mark, the scan stops at the picture's edge and answers its width less 20, which fails
        // the comparison instead of reading outside the picture.
        const host::Picture picture = LoadPng(run.folder.Path(shot + ".png"));
        std::vector<int> values;
        for (int row = 0; row < m_meters; ++row) {
            int x = 0;
            while (x < picture.width && !IsNearRgb(picture.At(x, 10 * row + 5), {0, 0, 255, 255}, 8))
                ++x;
            values.push_back(x - static_cast<int>(kZero));
        }
        return values;
    }

    // The order of these members matters: `disc` takes its path from `run`, `director` is added to
    // `stage`, and `game` needs `stage` and `note`.
    Playthrough run;
    const disc::DiscFolder disc{run.folder.Path("disc")};
    Scene global = GlobalSceneForSongs();
    Scene stage{"World_Song"};
    Object& director = stage.Add("director");
    Object* note;
    Object& game;
    Code begin;  ///< Runs when the song starts.

private:
    static constexpr double kSongStart = 5;  // in the time of the run
    static constexpr float kZero = 20;

    std::multimap<double, std::string> m_script;
    int m_meters = 0;
};

/// A note for each offset, a third of a second apart and from lane to lane, and a key that is off by that much.
void Perform(Show& show, int player, std::initializer_list<double> offsets)
{
    // The chart keeps the exact times and the offset moves just the key. The notes are further
    // apart than twice the widest window, 0.28 s, and neighbours lie in different lanes, so a key
    // that is off cannot be taken for the next note. Player 1 starts one lane further on than
    // player 0.
    Chart chart;
    for (int index = 0; const double offset : offsets) {
        const double time = 1.5 + 0.33 * index;
        const int lane = (index++ + player) % 4;
        chart.Note(static_cast<float>(time), static_cast<Lane>(lane));
        show.Tap(time + offset, kLaneKeys[player][lane]);
    }
    show.disc.Write(ChartPathOf(player), chart.Data());
}

// Notes without keys, for songs that play themselves or are left alone. The first comes at 1.5 s,
// and the lanes take turns.
Chart Scale(int notes, float interval)
{
    Chart chart;
    for (int index = 0; index < notes; ++index)
        chart.Note(1.5f + interval * static_cast<float>(index), static_cast<Lane>(index % 4));
    return chart;
}

TEST(Song, KeysAtAndAroundTheChartsTimesScoreWhatTheWindowsSay)
{
    Show show;
    // The two misses come first, so the thirteen hits after them make one unbroken combo, which is
    // what the meter of `htCmbo` expects.
    Perform(show, 0, {0.12, -0.12, 0, 0, 0, 0, 0, 0, 0, 0, 0.04, -0.04, 0.04, 0.08, -0.08});
    show.game.On("htCbBeg", {Set(My("htCbMp"), 2)});
    show.Meters(kStats, {"PHit", "GrHit", "GoHit", "MHit", "PPer", "GrPer", "GoPer", "MPer", "CHea", "Rate"});
    show.Meter(Of(kStats, "CScore"), 8);
    show.Meter(show.game["htCmbo"]);
    show.Meter(show.director["ends"]);
    show.game.Set({{"pvalPf", 96}, {"pvalGt", 72}, {"pvalGd", 40}, {"pvalMs", 8}});

    EXPECT_EQ(show.Play(7), "");
    // Two misses at 8 points and the first four hits count once; the combo's multiplier of 2 holds
    // for the nine hits after them. That makes 16 + 384 + 2 * 680 = 1760, shown as 220.
    constexpr int kScore = 2 * 8 + 4 * 96 + 2 * (4 * 96 + 3 * 72 + 2 * 40);
    // Of 15 notes, 3 are 20 % and 2 are 13 %, and the first share is what is left of 100: 54.
    // Health starts at 50, loses 4 for a miss and gains 2 for a hit: 50 - 8 + 26 = 68.
    EXPECT_THAT(show.Read(), ElementsAre(8, 3, 2, 2, 54, 20, 13, 13, 50 - 8 + 26, 3, kScore / 8, 13, 1));
}

TEST(Song, TwoPlayersAreJudgedApart)
{
    Show show(2);
    Perform(show, 0, {0, 0, 0, 0, 0.04, 0.08, -0.12, 0.12});
    Perform(show, 1, {0, 0, 0, 0, 0, 0, 0, 0, -0.04, -0.08});
    for (const char* player : {"0", "1"}) {
        show.Meters("RhythmGameStatsMulti_z1", {"PHit", "GrHit", "GoHit", "MHit", "PPer", "CHea", "Rate"}, player);
        show.Meter(Of("RhythmGameStatsMulti_z1", std::string("CScore") + player), 5);
    }
    show.Meter(show.director["ends"]);

    EXPECT_EQ(show.Play(5), "");
    // Eight values for each player, then the one end that they share. The first player's shares of
    // one and two notes in eight round up to 13, 13 and 25, which leaves 49 for the perfect ones.
    EXPECT_THAT(show.Read(), ElementsAreArray({4, 1, 1, 2, 49, 100, 2, 525 / 5, 8, 1, 1, 0, 80, 100, 4, 925 / 5, 1}));
}

TEST(Song, NoInputEndsItThroughHealthAndAutoplayFinishesIt)
{
    for (const bool autoplay : {false, true}) {
        Show show;
        show.disc.Write(ChartPathOf(0), Scale(20, 0.3f).Data());
        show.game.Set("eAutoP", autoplay);
        show.Meters(kStats, {"GrHit", "MHit", "CHea", "Rate"});
        show.Meter(show.director["ends"]);
        EXPECT_EQ(show.Play(8), "");

        // The thirteenth miss takes the last health. Three more notes are on their way by then.
        EXPECT_EQ(show.Read(), (autoplay ? std::vector{20, 0, 90, 4, 1} : std::vector{0, 16, -14, 0, 1}));
    }
}

TEST(Song, AKeyIsJudgedWithinTwoFramesAndShownAtTheNextRetrace)
{
    Show show;
    Perform(show, 0, {0, 0, 0, 0});
    show.Meter(Of(kStats, "PHit"));
    for (int note = 0; note < 4; ++note) {
        // This shot has the same time as the key and was added after it, so it shows the count
        // before the key has had an effect: `note`, where the later shot shows one more.
        show.Shoot(1.5 + 0.33 * note, "pressed" + std::to_string(note));
        show.Shoot(1.5 + 0.33 * note + 3 * kFrame, "shown" + std::to_string(note));
    }

    EXPECT_EQ(show.Play(3), "");
    for (int note = 0; note < 4; ++note) {
        EXPECT_THAT(show.Read("pressed" + std::to_string(note)), ElementsAre(note));
        EXPECT_THAT(show.Read("shown" + std::to_string(note)), ElementsAre(note + 1));
    }
}

TEST(Song, APauseTheHomeMenuOrAnAlertCostsNoNote)
{
    // Delays count from the start of the interruption, and the last step of each ends it.
    const struct {
        const char* name;
        std::vector<std::pair<double, const char*>> steps;
    } interruptions[] = {
        {"pause", {{0, "tap P"}, {2, "tap P"}}},
        {"home", {{0, "tap H"}, {1.7, "tap H"}}},
        {"alert", {{0, "unplug 1"}, {1, "plug 1"}, {2, "tap Return"}}},
    };
    for (const auto& interruption : interruptions) {
        SCOPED_TRACE(interruption.name);
        Show show;
        show.disc.Write(ChartPathOf(0), Scale(4, 0.5f).Data());
        show.game.Set("eAutoP", true);
        show.Meters(kStats, {"GrHit", "MHit"});
        show.Meter(show.director["ends"]);

        // Once in mid-song, and once when the last record has been taken, with two notes on their way.
        for (const double start : {1.2, 4.3}) {
            // With the pause of 2 s, the notes of 1.5 and 2 s come at 3.5 and 4 s, and the second
            // pause, at 4.3 s, finds two still to come. They follow at about 6.5 and 7 s, so the
            // shot at 6.65 s may show two hits or three, but no miss and no end.
            for (const auto& [delay, command] : interruption.steps)
                show.At(start + delay, command);
        }
        show.Shoot(6.65, "resumed");

        EXPECT_EQ(show.Play(8), "");
        EXPECT_THAT(show.Read("resumed"), ElementsAre(testing::AnyOf(2, 3), 0, 0));
        EXPECT_THAT(show.Read(), ElementsAre(4, 0, 1));
    }
}

TEST(Song, AChartThatIsMissingOrDamagedEndsItAtOnce)
{
    disc::Bytes cut = Scale(4, 1).Data();
    cut.pop_back();
    // An optional without a value leaves the chart unwritten, while empty `Bytes` write a file of
    // no length.
    const struct {
        std::optional<disc::Bytes> chart;
        const char* message;
    } cases[] = {
        {{}, "TUNE_A: is missing"},
        {disc::Bytes{}, "TUNE_A: is missing or empty"},
        {cut, "une_a: "},
        {Scale(4, 1).Record(9, 77, 1).Data(), "has a note outside the lanes"},
    };
    for (const auto& c : cases) {
        Show show;
        if (c.chart)
            show.disc.Write(ChartPathOf(0), *c.chart);
        show.Meter(show.director["ends"]);

        const std::string errors = show.Play(0.5);
        EXPECT_THAT(errors, testing::HasSubstr(c.message));
        // One line, so that one bad chart is not reported again and again while the song ends.
        EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
        EXPECT_THAT(show.Read(), ElementsAre(1));
    }
}

TEST(Song, EachMiniEventCanBeWonAndLost)
{
    const char* const kZ = "Left Shift";
    const struct {
        const char* prefix;
        std::vector<int> targets;
        std::vector<const char*> winning, losing;
    } events[] = {
        {"MiniMix_", {2}, {"A", "A"}, {"D", "A"}},  // after the error, the limit has ended it
        {"MiniDrum_", {2}, {kZ, "A", "D"}, {kZ, "A", "A"}},
        {"MiniKey_", {1, 2}, {"D", kZ, "D"}, {"D", "D", kZ}},
    };

    Show show;
    // The chart holds nothing but a wait that is longer than the run, so the song does not end
    // amid the mini events.
    show.disc.Write(ChartPathOf(0), Chart().WaitUntil(60).Data());
    Object& tally = show.global.Add("tally").Script("filler", {Do("SET_PC_KEYS")});
    const auto command = [](int number, int argument) { return Do("MINIEVENT_COMMAND", number, argument, argument); };

    Code rounds;
    for (int type = 0; const auto& event : events) {
        for (const std::string word : {"Score", "Error"}) {
            // Scores and errors at any position go to one counter per word and type. The meters
            // therefore stand in pairs, score before error, in the order of `events`.
            const Attribute count = tally[word + std::to_string(type)];
            tally.Var(count.name, 0);
            show.Meter(count);
            for (const char* position : {"", "1", "2"})
                tally.Script(event.prefix + word + position + "_z4", {Add(count, 1)});
        }

        // The type goes up here, after the counters of this event have been named by it.
        Code setUp = {Do("MINIEVENT_START", type++), command(0, 0), command(4, 0)};
        for (const int target : event.targets)
            setUp.push_back(command(2, target));
        setUp.push_back(command(3, 1));

        for (const auto& keys : {event.winning, event.losing}) {
            // Rounds are 1.2 s apart: the keys come 0.3, 0.6 and 0.9 s after the start, and the
            // shot at 1.15 s, just before the next round. The sixth starts at 6.1 s and is shot at
            // 7.25 s, before the run's end at 7.4 s.
            const float start = 0.1f + 1.2f * static_cast<float>(rounds.size());
            for (double time = start; const char* key : keys)
                show.Tap(time += 0.3, key);
            show.Shoot(start + 1.15, "round" + std::to_string(rounds.size()));
            rounds.push_back(At(start, setUp));
        }
    }
    show.begin = {Timeline(rounds)};

    EXPECT_EQ(show.Play(7.4), "");
    // The counters are not reset between rounds, so a round shows in what it adds. The lost rounds
    // 1 and 3 are seen in the shots of the rounds after them: round 1 adds one error and no score.
    EXPECT_THAT(show.Read("round0"), ElementsAre(2, 0, 0, 0, 0, 0));
    EXPECT_THAT(show.Read("round2"), ElementsAre(2, 1, 2, 0, 0, 0));
    EXPECT_THAT(show.Read("round4"), ElementsAre(2, 1, 3, 1, 2, 0));
    EXPECT_THAT(show.Read("round5"), ElementsAre(2, 1, 3, 1, 3, 1));
}

TEST(Song, ProfilesOptionsAndScoresSurviveARestartAndACancelledSaveChangesNothing)
{
    // Declared before both Shows, so that the folder outlasts the first and the second finds its
    // save there.
    const TempFolder saves;
    const auto prepare = [&saves](Show& show, int score) {
        show.run.environment["CORNERBEAT_SAVES"] = saves.Path();
        show.disc.Write(ChartPathOf(0), Chart().Data());
        show.director.Var("song", 21).Var("slot", 2).Var("no", 0).Var("score", score).Var("rating", 4);
        show.director.Var("outcome", 0).Var("tagged", 0).Var("inUse", 0);
        show.stage.Add("screen").Var("strNum", 21).Add("points").Var("highScr", 0);
        show.Meters("director", {"outcome", "tagged", "inUse"});
        show.Meter(Of(kStats, "MusicV"));
        show.Meter(Of("points", "highScr"));
    };
    const Statement type = Do("INPUT_GAMERTAG", My("song"));
    const Statement enter =
        Do("SAVE_HIGN_SCORE", My("song"), My("slot"), My("no"), My("score"), My("rating"), My("one"));
    const Statement display = Steps({
        Do("LOAD_CONFIGS"),
        Do("LOAD_HIGH_SCORES", ObjectNamed("screen"), Of("director", "slot"), Of("director", "one")),
        If(Ask("HAS_DUPLICATE_GAMER_TAG", Of(kStats, "GamerT")), {Set(Of("director", "tagged"), 1)}),
        If(Of(kStats, "prof2P") == true, {Set(Of("director", "inUse"), 1)}),
    });
    // Leaves the number of the callback in `outcome`, where a meter shows which one came last, and
    // then runs the code given for it.
    const auto when = [](int outcome, const Code& code) {
        return If(Ask("IS_CALLBACK_TYPE", outcome), {Set(Of("director", "outcome"), outcome), Steps(code)});
    };

    Show first;
    prepare(first, 345);
    first.begin = {type,
                   Do("SAVE_GAMER_TAG", 1, My("one")),
                   Set(Of(kStats, "MusicV"), 8),
                   Set(Of(kStats, "prof2P"), true),
                   Do("BOP_SAVE_BUFFER", ObjectNamed(kStats), ScriptNamed("")),
                   enter,
                   Do("IO_SAVE_BUFFER")};
    first.stage.Add("listener").On("always", {when(3, {display})});
    // A Return every second answers whatever the typing and the saving ask, without the test
    // having to know when they do.
    for (int second = 1; second < 8; ++second)
        first.Tap(second, "Return");
    EXPECT_EQ(first.Play(8), "");
    EXPECT_THAT(first.Read(), ElementsAre(3, 0, 1, 8, 345));

    // Song 21 is the eighth, so its record starts at line 160. The file's header is 32 bytes.
    const std::string saved = saves.ReadText("GAMEDATA");
    // Going through `c_str()` ends the text at the first null byte, so that padding after it is
    // not read as lines.
    std::istringstream text(saved.substr(32).c_str());
    const std::vector<std::string> lines(std::istream_iterator<std::string>(text), {});
    ASSERT_EQ(lines.size(), 1000u);
    const std::pair<int, const char*> expected[] = {
        {0, "-1"}, {1, "U"}, {3, "8"}, {4, "5"}, {8, "1"}, {160, "345"}, {161, "4"}, {170, "345"}, {171, "4"},
    };
    for (const auto& [number, line] : expected)
        EXPECT_EQ(lines[number], line) << "line " << number;

    Show second;
    prepare(second, 500);
    second.stage.Script("afterLoad", {display});
    // The new score of 500 is offered after the load has been confirmed at 2.5 s and shot at 3 s.
    // The keys from 4.5 s on then turn the save down.
    second.begin = {type, Do("BOP_SAVE_BUFFER", ObjectNamed(kStats), ScriptNamed("afterLoad")), Do("IO_LOAD_BUFFER", 1),
                    After(3.5f, {enter, Do("IO_SAVE_BUFFER")})};
    // Callback 4 shows the scores anew, so the 345 read at the end comes from loading them after
    // the refusal and not from what the earlier load had left.
    second.stage.Add("listener").On("always", {when(1, {}), when(4, {display})});
    second.Tap(2.5, "Return");
    second.Shoot(3, "loaded");
    second.Tap(4.5, "Up");  // to "No"
    second.Tap(5.5, "Return");
    second.Tap(6.5, "Return");
    EXPECT_EQ(second.Play(8), "");
    EXPECT_THAT(second.Read("loaded"), ElementsAre(1, 1, 1, 8, 345));
    EXPECT_THAT(second.Read(), ElementsAre(4, 1, 1, 8, 345));
    // Compared as a whole, header included. EXPECT_TRUE keeps a failure from printing both files.
    EXPECT_TRUE(saves.ReadText("GAMEDATA") == saved);
}

}  // namespace
