#pragma once

// The engine's library of script actions.
//
// An action is a function (see GActionCall) and a row in the table at the end of its family's file. A new family also
// gets a line here and one in GRegisterActions.

#include "engine/script/GVSLCommand.h"

class GTweakVSL;

extern const GActionTable g_conditionActions;
extern const GActionTable g_gameStateActions;
extern const GActionTable g_attributeActions;
extern const GActionTable g_behaviorActions;
extern const GActionTable g_sequenceActions;
extern const GActionTable g_spawnActions;
extern const GActionTable g_spatialActions;
extern const GActionTable g_damageActions;
extern const GActionTable g_animationActions;
extern const GActionTable g_particleActions;
extern const GActionTable g_movieActions;
extern const GActionTable g_splineActions;
extern const GActionTable g_interfaceActions;
extern const GActionTable g_inputActions;
extern const GActionTable g_audioActions;
extern const GActionTable g_sceneActions;
extern const GActionTable g_saveActions;

/// Registers every keyword of the engine. It touches nothing but `registry`.
void GRegisterActions(GTweakVSL& registry);
