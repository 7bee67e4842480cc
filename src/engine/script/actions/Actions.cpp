/*
 * Fills one registry with the script actions of the engine, a table for each family. Init comes
 * first, then the tables. Scripts look their keywords up as they are read, and an unknown one is
 * passed over, so registration must precede loading.
 */
#include "engine/script/actions/Actions.h"

#include "engine/script/GTweakVSL.h"

void GRegisterActions(GTweakVSL& registry)
{
    registry.Init();
    registry.RegisterActions(g_gameStateActions);
    registry.RegisterActions(g_attributeActions);
    registry.RegisterActions(g_behaviorActions);
    registry.RegisterActions(g_sequenceActions);
    registry.RegisterActions(g_spawnActions);
    registry.RegisterActions(g_spatialActions);
    registry.RegisterActions(g_damageActions);
    registry.RegisterActions(g_animationActions);
    registry.RegisterActions(g_particleActions);
    registry.RegisterActions(g_movieActions);
    registry.RegisterActions(g_splineActions);
    registry.RegisterActions(g_interfaceActions);
    registry.RegisterActions(g_inputActions);
    registry.RegisterActions(g_audioActions);
    registry.RegisterActions(g_sceneActions);
    registry.RegisterActions(g_saveActions);
}
