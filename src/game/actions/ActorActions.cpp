// An actor's state and its pickups. Each action takes the actor first.

#include "engine/core/transform/GTransform.h"
#include "engine/script/GActionCall.h"
#include "engine/script/Spawning.h"
#include "game/actions/GameActions.h"
#include "game/actors/GActor_BOP.h"
#include "game/actors/GPickup_BOP.h"

#include <cstdio>

namespace {

/// Actor, the "pkType" of one of its children.
bool action_Equip_Pickup(const GActionCall& call)
{
    if (GFn_Actor_BOP actor{call.Object(0)})
        actor.EquipItemByType(call.Text(1));
    return true;
}

bool action_Use_Pickup(const GActionCall& call)
{
    const GFn_Actor_BOP actor(call.Object(0));
    if (const GFn_Pickup_BOP pickup{actor ? actor.Data().pickup.Get() : nullptr})
        pickup.Use();
    return true;
}

/// Actor, template, whether to copy its children, and optionally the bone that is to carry the copy.
bool action_Spawn_Pickup(const GActionCall& call)
{
    GObject* carrier = call.Object(0);
    GObject* original = call.Object(1);
    if (!GFn_Actor_BOP(carrier) || !carrier->IsActive() || !original)
        return true;
    GFn_Transform copy(SpawnObject_ForAction(GetSpawnsObject(), *original, {.copyChildren = call.Bool(2)}));
    if (!copy)
        return true;

    if (const char* bone = call.Text(3, nullptr)) {
        char part[sizeof(GTransform::subObject)];
        if (std::snprintf(part, sizeof part, "Skeletal*%s", bone) > 0)
            copy.Object().SetAttrib("subObj", part);
    }
    copy.SetOrientation(Matrix4::MIDENTITY);

    // The copy's "onLoad" has run, and may have removed the actor.
    if (GFn_Actor_BOP actor{call.Object(0)}; actor && GFn_Pickup_BOP(copy.Object()))
        actor.EquipNewItem(copy.Object());
    return true;
}

/// Actor, state.
bool action_SetActorState(const GActionCall& call)
{
    if (GFn_Actor_BOP actor{call.Object(0)})
        actor.ChangeState(call.Enum<ActorState>(1));
    return true;
}

/// Actor, state.
bool action_IsActorState(const GActionCall& call)
{
    const GFn_Actor_BOP actor(call.Object(0));
    return actor && actor.Data().state == call.Enum<ActorState>(1);
}

constexpr GVSLCommand kActions[] = {
    {"EQUIP_PICKUP", action_Equip_Pickup},    {"SPAWN_PICKUP", action_Spawn_Pickup},  {"USE_PICKUP", action_Use_Pickup},
    {"SET_ACTORSTATE", action_SetActorState}, {"IS_ACTORSTATE", action_IsActorState},
};

}  // namespace

constexpr GActionTable g_actorActions = kActions;
