#pragma once

#include "engine/core/SEngineTime.h"

/// Advances the world by one frame of `dt` seconds: saves, scene changes, scripts, objects and their sounds.
///
/// Whenever the application's pause begins or ends, the engine's does too, whatever a script had asked for.
void GUpdateGame(float dt, SEngineTime time);

/// While a movie plays, the game is updated but not drawn.
bool GIsFmvPlaying();
