/*
 * Keeps the game's data-set types in one table and hands it to the engine's calls that create,
 * register and destroy them. A type without a row gets neither a pool nor a registration here.
 */
#include "game/GameTypes.h"

#include "game/GBuildInfo_BOP.h"
#include "game/GKeyConfig_BOP.h"
#include "game/GParametric_BOP.h"
#include "game/actors/GActor_BOP.h"
#include "game/actors/GPickup_BOP.h"
#include "game/actors/GProjectile_BOP.h"
#include "game/rhythm/GNote_BOP.h"
#include "game/rhythm/GRhythmGameMulti_BOP.h"
#include "game/rhythm/GRhythmGame_BOP.h"
#include "game/rhythm/GRhythmstat_BOP.h"

namespace {

// A new type adds its row here, in the order of the ids.
constexpr SRegistered_Set kGameTypes[] = {
    SRegistered_Set::Of<GFn_RhythmGame_BOP, g_rhythmgames>(),
    SRegistered_Set::Of<GFn_RhythmGameMulti_BOP, g_rhythmgameMulti>(),
    SRegistered_Set::Of<GFn_Note_BOP, g_notes>(),
    SRegistered_Set::Of<GFn_NoteMulti_BOP, g_notesMulti>(),
    SRegistered_Set::Of<GFn_Actor_BOP, g_actors>(),
    SRegistered_Set::Of<GFn_Pickup_BOP, g_pickups>(),
    SRegistered_Set::Of<GFn_Rhythmstat_BOP, g_rhythmstats>(),
    SRegistered_Set::Of<GFn_RhythmstatMulti_BOP, g_rhythmstatsMulti>(),
    SRegistered_Set::Of<GFn_KeyConfig_BOP, g_keyconfigs>(),
    SRegistered_Set::Of<GFn_Projectile_BOP, g_bprojectiles>(),
    SRegistered_Set::Of<GFn_Parametric_BOP, g_parametrics>(),
    SRegistered_Set::Of<GFn_BuildInfo_BOP, g_buildinfo>(),
};

}  // namespace

// The old pools go before the new ones are made, so a pointer to a record in this scope must not
// be kept across the call.
void bopReset(GScope scope)
{
    GDestroyPools(kGameTypes, scope);
    GCreatePools(kGameTypes, scope);
}

void bopRegisterObjectSets()
{
    GRegisterTypes(kGameTypes);
}

void bopDestroy()
{
    // bopReset handles one scope at a time, so the end has to go through them all.
    for (const GScope scope : kScopes)
        GDestroyPools(kGameTypes, scope);
}
