// The rules of a song, and its course from the first click to the results.

#include "disc/sample/game/song/SongScene.h"

#include "disc/sample/game/song/MiniEvents.h"

namespace disc::game {
namespace {

using namespace catalogue;

/// Time to find the keys before the music starts.
constexpr float kIntroSeconds = 2;

/// How early and how late a swing may be, in seconds. One that is too early for Good misses the note.
///
/// A key waits for the frame that reads it, half a frame on average, and the game judges it with the note as that
/// frame found it. So the windows lie that much later on the song's clock than around the moment of the press.
/// Perfect is as many frames early as late on either television, for notes that arrive as a frame begins.
constexpr float kKeyWait = 0.009f;
constexpr struct {
    const char* judgement;
    float early, late;
} kWindows[] = {{"Pf", 0.036f, 0.036f}, {"Gt", 0.08f, 0.08f}, {"Gd", 0.12f, 0.12f}, {"Ms", 0.17f, 0.14f}};

/// Of the 100 that there can be. A hit gives 2.
int HealthLostByMiss(Difficulty difficulty)
{
    return 2 + static_cast<int>(difficulty);
}

void SetUpGame(SongScene& scene)
{
    Object& game = scene.game;
    const char* name = scene.song.name;
    if (scene.duet) {
        game.With("RhythmGameMulti_BOP", {{"dirNam", name}, {"sngNam", name}});
        scene.players = {{0, game["scoreP1"], game["htCmbo0"], game["htCbMp0"], game["diffP0"]},
                         {1, game["scoreP2"], game["htCmbo1"], game["htCbMp1"], game["diffP1"]}};
    } else {
        game.With("RhythmGame_BOP", {{"dirName", name}, {"sngName", name}});
        scene.players = {{0, game["score"], game["htCmbo"], game["htCbMp"], game["difName"]}};
    }

    game.Var("over", false);
    for (const auto& [judgement, early, late] : kWindows) {
        game.Set(std::string("p") + judgement + "RgMn", 1 - (early - kKeyWait) / kLeadTime);
        game.Set(std::string("p") + judgement + "RgMx", 1 + (late + kKeyWait) / kLeadTime);
    }
}

Statement ChooseChart(const SongScene& scene, const Player& player)
{
    return ForDifficultyOf(player.number, [&](Difficulty difficulty) -> Code {
        const auto chart = [&](bool withMiniEvent) {
            return Set(player.chart, ChartSuffix(difficulty, withMiniEvent));
        };
        if (scene.duet)
            return {chart(false)};
        return {If(Stat("miEvent") == true, {chart(true)}).Else({chart(false)}),
                Set(scene.game["hlthSub"], HealthLostByMiss(difficulty))};
    });
}

/// Timelines run before objects, so the chart's clock starts in the same frame as the music.
Code Begin(const SongScene& scene)
{
    constexpr bool kLoop = false, kReverb = false;
    Code code;
    for (const Player& player : scene.players)
        code.insert(code.end(), {ChooseChart(scene, player), Set(kLongestComboOf[player.number], 0)});
    code.push_back(Do(scene.duet ? "START_RTHMGAME_MULTI" : "START_RHYTHMGAME", scene.game, ""));
    code.push_back(After(kIntroSeconds, {Do("PLAY_STREAM_WITHBANK", kStreamBank, scene.song.name, kLoop, kReverb),
                                         Set(scene.game["pActive"], true), Steps(scene.atStart)}));
    return code;
}

/// Only a song that was cleared earns stars or a place among the scores.
Code KeepSoloResult(Object& game)
{
    game.Var("asRecord", false);
    const Statement isNewBest =
        Ask("IS_HIGNEST_SCORE", kSong, kDifficultyOf[0], game["asRecord"], Stat("CScore"), Stat("Rate"), Stat("Prof"));
    return {
        Set(kIsNewBest, false),
        If(game["health"] <= 0, {Set(Stat("Rate"), 0)})
            .Else({If(isNewBest, {Set(kIsNewBest, true), Set(kUnsaved, true)})}),
        TurnTo(Menu::Results),
    };
}

Code End(const SongScene& scene)
{
    const Code keepResult = scene.duet ? Code{TurnTo(Menu::DuetResults)} : KeepSoloResult(scene.game);
    return {If(All({scene.game["pNotes"] == true, scene.game["over"] == false}),
               {Steps(keepResult), scene.LeaveFor(kMenuScene)})};
}

}  // namespace

Statement SongScene::LeaveFor(std::string_view scene) const
{
    return Steps({
        Set(game["over"], true),
        screen.FadeOutThen({Set(game["pActive"], false), Do(duet ? "END_RTHMGAME_MULTI" : "END_RHYTHMGAME", game),
                            Do("RESUME_GAME"), ChangeScene(scene)}),
    });
}

void DescribeSong(Screen& screen, const Song& song, bool duet)
{
    // The game comes first, so that the frame in which it judges a note also shows the judgement.
    SongScene scene{screen, song, duet, screen.scene.Add("game")};
    SetUpGame(scene);
    AddStage(scene);

    const Widget playfields = screen.Layer("playfields", Depth::Content);
    for (const Player& player : scene.players)
        AddPlayfield(scene, player, playfields);
    AddDisplay(scene);
    if (!duet)
        AddMiniEvent(scene, playfields);
    AddPauseMenu(scene);

    scene.game.On("onLoad", Begin(scene)).On("lastNt", End(scene));
    for (const auto& [event, code] : scene.events)
        scene.game.Script("event_qx" + std::to_string(static_cast<int>(event)) + "_z6", code);
}

}  // namespace disc::game
