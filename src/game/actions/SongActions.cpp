// Starting and ending the rhythm games.

#include "engine/script/GActionCall.h"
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

constexpr GVSLCommand kActions[] = {
    {"START_RHYTHMGAME", action_Start_RhythmGame<GFn_RhythmGame_BOP>},
    {"START_RTHMGAME_MULTI", action_Start_RhythmGame<GFn_RhythmGameMulti_BOP>},
    {"END_RHYTHMGAME", action_End_RhythmGame<GFn_RhythmGame_BOP>},
    {"END_RTHMGAME_MULTI", action_End_RhythmGame<GFn_RhythmGameMulti_BOP>},
};

}  // namespace

constexpr GActionTable g_songActions = kActions;
