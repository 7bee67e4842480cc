#pragma once

#include "disc/sample/game/kit/Screen.h"

namespace disc::game {

inline constexpr const char* kOpeningScene = "Opening";

/// The scene that the game starts in: the movie, and then the menus.
void DescribeOpening(Screen& screen);

}  // namespace disc::game
