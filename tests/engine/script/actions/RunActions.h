#pragma once

#include "tests/support/engine/TestScene.h"

/// Loads the code as a script of a new World scene, and runs it.
inline bool RunActions(TestScene& game, const disc::scene::Code& code)
{
    disc::scene::Scene scene("World_Actions");
    scene.Script("actions", code);
    game.Load(scene);
    return TestScene::Execute("actions");
}
