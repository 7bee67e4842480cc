// Pausing the game, and ending it.

#include "engine/core/GTweak.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "platform/core/IdleServices.h"
#include "platform/core/ZRApp.h"

namespace {

bool action_Shutdown(const GActionCall&)
{
    // Just raises a flag. The action returns as usual, and the script that called it can go on.
    g_App->quit = true;
    return true;
}

bool action_Is_Sys_UI(const GActionCall&)
{
    return g_App->network->IsSystemUIShowing();
}

bool action_Is_Paused(const GActionCall&)
{
    return g_bPaused;
}

/// The object that goes on running; OTHER means none.
bool action_Pause_Game(const GActionCall& call)
{
    // Written on every pause, even with null, so the exception of an earlier pause does not carry
    // over. Pausing again while paused replaces the object.
    g_pPaused_Exception = call.Selector(0).Resolve(call.My(), nullptr);
    g_bPaused = true;
    return true;
}

bool action_Resume_Game(const GActionCall&)
{
    // Leaves g_pPaused_Exception as it was; the next pause overwrites it.
    g_bPaused = false;
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"SHUTDOWN", action_Shutdown},     {"IS_SYS_UI", action_Is_Sys_UI},     {"IS_PAUSED", action_Is_Paused},
    {"PAUSE_GAME", action_Pause_Game}, {"RESUME_GAME", action_Resume_Game},
};

}  // namespace

constexpr GActionTable g_gameStateActions = kActions;
