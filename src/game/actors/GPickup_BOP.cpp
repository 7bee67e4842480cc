#include "game/actors/GPickup_BOP.h"

#include "game/GameCallbacks.h"

// Unlike the game's other types, a pickup also takes part in an update that carries the flag.
const GDataSetCallbacks GPickup_BOP::m_callbacks = {
    .Register = RegisterThrough<GFn_Pickup_BOP>,
    .Update = UpdateThrough<GFn_Pickup_BOP>,
    .GetPriority = GFn_Pickup_BOP::GetPriority,
};

void GFn_Pickup_BOP::Register()
{
    Bind("pkType", Data().type);
    Bind("pkInv", Data().invisible);
    for (const char* name : {"pOnUse", "pOnEqup", "pOnPawy", "pIdle"})
        Object().RegisterBehavior(name);
}

void GFn_Pickup_BOP::Update()
{
    if (!Data().invisible)
        Object().ExecuteBehavior("pIdle");
}
