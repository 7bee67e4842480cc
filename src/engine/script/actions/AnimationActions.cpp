// Skeletal animations, and the cut-scenes that are streamed from the disc.

#include "engine/script/actions/AnimationActions.h"

#include "engine/script/GActionCall.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/actions/Actions.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/animation/IAnimationMan.h"

GAnimOptions ReadAnimOptions(const GActionCall& call, int32_t first)
{
    return {
        .blendTime = call.Float(first),
        .layer = call.Int(first + 1),
        .bone = call.Text(first + 3),
        .flags = call.Int(first + 2) == 1 ? kAnimLoop : 0,
        .fadeOut = call.Float(first + 4),
    };
}

namespace {

/// Object, animation, and the options.
bool action_Change_Obj_Anim(const GActionCall& call)
{
    if (GFn_Skeletal skeletal{call.Object(0)})
        skeletal.ChangeAnim(call.Text(1), ReadAnimOptions(call, 2));
    return true;
}

/// The file's name, with its extension.
bool action_StartCinStream(const GActionCall& call)
{
    IMidLayer::connectToAnimMan().StartStream(call.Text(0));
    return true;
}

bool action_StopCinStream(const GActionCall&)
{
    IMidLayer::connectToAnimMan().StopStream();
    return true;
}

bool action_ToggleCinStream(const GActionCall&)
{
    IMidLayer::connectToAnimMan().ToggleStream();
    return true;
}

bool action_PauseCinStream(const GActionCall&)
{
    IMidLayer::connectToAnimMan().PauseStream();
    return true;
}

bool action_ResumeCinStream(const GActionCall&)
{
    IMidLayer::connectToAnimMan().ResumeStream();
    return true;
}

/// Ends all that a cut-scene is made of: every timeline, the sequences that do not loop, and the stream.
bool action_Skip_Cin(const GActionCall&)
{
    g_actionRegistry.Reset_ForScene(nullptr);
    g_sequencePlayer.ResetNonLooping();
    IMidLayer::connectToAnimMan().StopStream();
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"CHANGE_OBJ_ANIM", action_Change_Obj_Anim},
    {"START_CIN_STREAM", action_StartCinStream},
    {"STOP_CIN_STREAM", action_StopCinStream},
    {"TOGGLE_CIN_STREAM", action_ToggleCinStream},
    {"PAUSE_CIN_STREAM", action_PauseCinStream},
    {"RESUME_CIN_STREAM", action_ResumeCinStream},
    {"SKIP_CIN", action_Skip_Cin},
};

}  // namespace

constexpr GActionTable g_animationActions = kActions;
