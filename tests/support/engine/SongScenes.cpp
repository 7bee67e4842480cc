/*
 * Builds the scenes for a song: the global statistics, and a game object whose attributes name the
 * chart, the hit zones and the lanes. Both games share AddLanes, which tells the one-player names
 * from the two-player ones by an empty `player`. The suffixes "_a" and "_b" have to agree with
 * ChartPathOf, or a chart written there would not be the one the game is told to play.
 */
#include "tests/support/engine/SongScenes.h"

using namespace disc::scene;

namespace {

/// `player` is the part of the attributes' names that tells whose lanes these are.
void AddLanes(Scene& scene, Object& game, const std::string& player, float startX)
{
    for (int lane = 0; lane < 4; ++lane) {
        const std::string id = player + std::to_string(lane + 1);
        // With a `startX` of 320, lane 0 ends at (200, 400) and lane 3 at (440, 80).
        const Object& zone = scene.Add("zone" + id).At(startX + (lane % 2 ? 120.0f : -120.0f), lane < 2 ? 400 : 80);
        // The two games spell their attributes differently: the first lane has "hz1Tplt" and
        // "offset1" for one player, but "hz01Tpt" and "offst01" for the first of two.
        game.Set("hz" + id + (player.empty() ? "Tplt" : "Tpt"), zone);
        game.Set((player.empty() ? "offset" : "offst") + id, 1.0f);
        game.Set("note" + id + "x", startX).Set("note" + id + "y", 240.0f);
    }
}

}  // namespace

Scene GlobalSceneForSongs()
{
    Scene global(Scene::kGlobalName);
    global.Add("RhythmGameStats_z1").With("Rhythmstat_BOP");
    global.Add("RhythmGameStatsMulti_z1").With("RhythmstatMulti_BOP");
    global.Add("Variables_z0").Var("p1diff", 2);
    return global;
}

std::string ChartPathOf(int player)
{
    return disc::Chart::Path("songs", "tune", player == 0 ? "_a" : "_b");
}

Object& AddOnePlayerGame(Scene& scene, Object*& note)
{
    Object& game = scene.Add("game");
    game.With("RhythmGame_BOP", {{"dirName", "songs"}, {"sngName", "tune"}, {"difName", "_a"}});
    note = &game.Add("note").With("Note_BOP").At(0, 0).Quad(-8, -8, 16, 16).Inactive();
    AddLanes(scene, game, "", 320);
    return game;
}

Object& AddTwoPlayerGame(Scene& scene, Object*& note)
{
    Object& game = scene.Add("game");
    game.With("RhythmGameMulti_BOP", {{"dirNam", "songs"}, {"sngNam", "tune"}, {"diffP0", "_a"}, {"diffP1", "_b"}});
    note = &game.Add("note").With("NoteMulti_BOP").At(0, 0).Quad(-8, -8, 16, 16).Inactive();
    AddLanes(scene, game, "0", 320);
    AddLanes(scene, game, "1", 420);
    return game;
}
