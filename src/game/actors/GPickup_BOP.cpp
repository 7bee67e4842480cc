#include "game/actors/GPickup_BOP.h"

#include "game/GameCallbacks.h"

namespace {

// Unlike the game's other types, a pickup also takes part in an update that carries the flag.
void GPickup_BOP_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Pickup_BOP(object, set).Update();
}

}  // namespace

const GDataSetCallbacks GPickup_BOP::m_callbacks = {
    .Register = RegisterThrough<GFn_Pickup_BOP>,
    .Update = GPickup_BOP_Update,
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
