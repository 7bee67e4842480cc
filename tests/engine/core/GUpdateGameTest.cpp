/*
 * Runs a scene whose two objects count the frames in which their "always" script runs, to see
 * whether the script's pause or the application's holds.
 */
#include "tests/support/engine/TestScene.h"

#include <gtest/gtest.h>

namespace {

using namespace disc::scene;

TEST(UpdateGame, AChangeOfTheConsolesPauseOverridesThatOfAScript)
{
    Scene scene("World_Test");
    for (const char* name : {"menu", "world"})
        scene.Add(name).Var("frames", 0).On("always", {Add(My("frames"), 1)});
    scene.Script("pause", {Do("PAUSE_GAME", ObjectNamed("menu"))});
    TestScene game(scene);
    const auto running = [&game] {
        game.Obj("menu").SetAttrib("frames", 0);
        game.Obj("world").SetAttrib("frames", 0);
        game.Step();
        return std::pair(game.Int("menu", "frames"), game.Int("world", "frames"));
    };

    EXPECT_EQ(running(), std::pair(1, 1));
    game.Execute("pause");
    EXPECT_EQ(running(), std::pair(1, 0));
    g_App->paused = true;
    EXPECT_EQ(running(), std::pair(0, 0));
    g_App->paused = false;
    // The script's pause doesn't come back, or this would be (1, 0) again.
    EXPECT_EQ(running(), std::pair(1, 1));
}

}  // namespace
