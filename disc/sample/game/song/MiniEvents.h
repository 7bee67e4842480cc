#pragma once

#include "disc/sample/game/song/SongScene.h"

namespace disc::game {

/// The engine tells of a mini event by running Global scripts, which cannot name a song's objects. These leave what
/// they are told for the song's scene to pick up. They must not be the Global scene's first scripts.
void AddMiniEventRelay(Scene& global);

/// The game that takes the place of the lanes in the song's break.
void AddMiniEvent(SongScene& scene, const Widget& playfields);

}  // namespace disc::game
