#pragma once

// The game's script actions. As in the engine's library, each is a function and a row in the table at the end of its
// family's file, and a new family gets a line here and one in bopRegisterActions.

#include "engine/script/GVSLCommand.h"

extern const GActionTable g_gameInputActions;
extern const GActionTable g_songActions;
extern const GActionTable g_profileActions;
extern const GActionTable g_scoreActions;
extern const GActionTable g_valueActions;
extern const GActionTable g_presentationActions;
extern const GActionTable g_actorActions;

/// Adds the game's keywords to the engine's registry, and frees the game's button polls.
void bopRegisterActions();

/// Counts this frame's presses for the polls that scripts have started. Call it before the engine's frame.
void bopUpdateInputActions();

void bopResetButtonPolls();
