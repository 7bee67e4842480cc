/*
 * Registers the listed families' tables in one loop, then lets the parametric and mini-event code
 * add their own, and finally resets the button polls.
 */
#include "game/actions/GameActions.h"

#include "engine/script/GTweakVSL.h"
#include "game/GParametric_BOP.h"
#include "game/rhythm/MiniEvent.h"

void bopRegisterActions()
{
    for (const GActionTable family : {g_gameInputActions, g_songActions, g_profileActions, g_scoreActions,
                                      g_valueActions, g_presentationActions, g_actorActions})
        g_actionRegistry.RegisterActions(family);
    parametricRegisterActions();
    miniEventRegisterActions();
    bopResetButtonPolls();
}
