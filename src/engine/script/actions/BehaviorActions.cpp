// Running other scripts, and choosing the scripts that behaviours run. What those scripts answer is not passed on.

#include "engine/core/GObject.h"
#include "engine/script/GActionCall.h"
#include "engine/script/GScript.h"
#include "engine/script/actions/Actions.h"

namespace {

/// Behaviour of MY.
bool action_Run_My_Behavior(const GActionCall& call)
{
    if (GObject* my = call.My())
        my->ExecuteBehavior(call.Name(0), call.Other());
    return true;
}

/// Object (OTHER means MY), the name of one of its behaviours, script or none.
bool action_Set_Behavior(const GActionCall& call)
{
    if (GObject* object = call.Selector(0).Resolve(call.My(), call.My()))
        object->SetBehavior(call.Text(1), call.Script(2));
    return true;
}

/// Script.
bool action_Run_Event(const GActionCall& call)
{
    if (GScript* script = call.Script(0))
        script->ExecuteScript(call.My(), call.Other());
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"RUN_MY_BEHAVIOR", action_Run_My_Behavior},
    {"SET_BEHAVIOR", action_Set_Behavior},
    {"RUN_EVENT", action_Run_Event},
};

}  // namespace

constexpr GActionTable g_behaviorActions = kActions;
