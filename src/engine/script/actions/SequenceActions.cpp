// Starting and stopping sequences.

#include "engine/script/GActionCall.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/actions/Actions.h"

namespace {

/// Sequence, frames a second, loop, ping-pong, reverse. It is played on MY.
bool action_Run_Seq(const GActionCall& call)
{
    g_sequencePlayer.StartSequence(
        call.Sequence(0), call.My(),
        {.speed = call.Float(1), .loop = call.Bool(2), .pingPong = call.Bool(3), .reverse = call.Bool(4)});
    return true;
}

/// Sequence. Only one playing of it stops.
bool action_Stop_Seq(const GActionCall& call)
{
    g_sequencePlayer.StopSequence(call.Sequence(0));
    return true;
}

/// Object.
bool action_Stop_Seq_Obj(const GActionCall& call)
{
    if (const GObject* object = call.Object(0))
        g_sequencePlayer.StopSequenceObj(*object);
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"RUN_SEQ", action_Run_Seq},
    {"STOP_SEQ", action_Stop_Seq},
    {"STOP_SEQ_OBJ", action_Stop_Seq_Obj},
};

}  // namespace

constexpr GActionTable g_sequenceActions = kActions;
