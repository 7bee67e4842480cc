#pragma once

#include "disc/sample/game/kit/Screen.h"

#include <list>

namespace disc::game {

/// The game that the sample disc holds: every scene, with the pictures and texts that they show.
struct Game {
    Game();

    void Write(const DiscFolder& disc) const;

    Assets assets;
    Scene global;
    std::list<Screen> screens;
};

}  // namespace disc::game
