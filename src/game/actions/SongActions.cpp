// Starting and ending the rhythm games, their mini events, and the song's time and tempo.

#include "engine/script/GActionCall.h"
#include "game/GParametric_BOP.h"
#include "game/actions/GameActions.h"
#include "game/rhythm/GRhythmGameMulti_BOP.h"
#include "game/rhythm/GRhythmGame_BOP.h"

namespace {

/// The game object, and a name that is not used.
template <class Game>
bool action_Start_RhythmGame(const GActionCall& call)
{
    if (Game game{call.Object(0)})
        game.Start();
    return true;
}

/// The game object.
template <class Game>
bool action_End_RhythmGame(const GActionCall& call)
{
    if (Game game{call.Object(0)})
        game.end();
    return true;
}

/// Beats a minute.
bool parametricActionSetBPM(const GActionCall& call)
{
    GParametric_BOP::globalBPM = call.Float(0);
    return true;
}

/// Seconds.
bool parametricActionSetTime(const GActionCall& call)
{
    GParametric_BOP::globalTime = call.Float(0);
    return true;
}

/// The type of game.
bool minieventStart(const GActionCall& call)
{
    if (gMiniEvent)
        gMiniEvent->Init(call.Enum<MiniEvent::GameType>(0));
    return true;
}

/// Command, value, position.
bool minieventCommand(const GActionCall& call)
{
    if (gMiniEvent)
        gMiniEvent->SendCommand(call.Enum<MiniEvent::Command>(0), call.Int(1), call.Int(2));
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"START_RHYTHMGAME", action_Start_RhythmGame<GFn_RhythmGame_BOP>},
    {"START_RTHMGAME_MULTI", action_Start_RhythmGame<GFn_RhythmGameMulti_BOP>},
    {"END_RHYTHMGAME", action_End_RhythmGame<GFn_RhythmGame_BOP>},
    {"END_RTHMGAME_MULTI", action_End_RhythmGame<GFn_RhythmGameMulti_BOP>},
    {"PARAMETRIC_SET_BPM", parametricActionSetBPM},
    {"PARAMETRIC_SET_TIME", parametricActionSetTime},
    {"MINIEVENT_START", minieventStart},
    {"MINIEVENT_COMMAND", minieventCommand},
};

}  // namespace

constexpr GActionTable g_songActions = kActions;
