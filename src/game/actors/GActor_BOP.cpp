/*
 * Tracks which state a character is in and which pickup it holds. Both ways of equipping first run
 * the script of the pickup in hand through PutAwayFor, and go on only if the actor and the next
 * pickup outlive it. Registration has to come first, as it brings the state, its name and the root
 * motion flag into line.
 */
#include "game/actors/GActor_BOP.h"

#include "game/GameCallbacks.h"
#include "game/actors/GPickup_BOP.h"

#include <cstring>
#include <utility>

namespace {

const char* NameOf(ActorState state)
{
    switch (state) {
    case ActorState::Walk:
        return "aWalk";
    case ActorState::Run:
        return "aRun";
    case ActorState::Idle:
        return "aIdle";
    case ActorState::WalkBackwards:
        return "aBWalk";
    case ActorState::StrafeLeft:
        return "aStrfL";
    case ActorState::StrafeRight:
        return "aStrfR";
    case ActorState::Reload:
        return "aReload";
    default:
        return "";
    }
}

}  // namespace

const GDataSetCallbacks GActor_BOP::m_callbacks = {
    .Register = RegisterThrough<GFn_Actor_BOP>,
    .GetPriority = GFn_Actor_BOP::GetPriority,
};

void GFn_Actor_BOP::Register()
{
    Bind("aMode", Data().mode);
    for (const char* name : {"aRun", "aWalk", "aIdle", "aSing"})
        Object().RegisterBehavior(name);

    // A new actor stands idle, and its animation moves it.
    Data().state = kNoState;
    ChangeState(ActorState::Idle);
}

void GFn_Actor_BOP::ChangeState(ActorState state)
{
    // Setting the current state again does nothing. That is why Register stores kNoState first:
    // the record starts out as Idle, so the change to Idle would end here.
    if (std::exchange(Data().state, state) == state)
        return;
    const char* name = NameOf(state);
    std::memcpy(Data().stateName, name, std::strlen(name) + 1);
    Object().SetFlag(GObjectFlag::NoRootMotion, state == ActorState::Held);
}

void GFn_Actor_BOP::SetCurPickup(GObject& pickup)
{
    Data().pickup = &pickup;
    Object().AddChild(pickup, GKeepPose::World);
}

void GFn_Actor_BOP::EquipItemByType(std::string_view type)
{
    for (GObject* child : Object().GetChildren()) {
        const GFn_Pickup_BOP pickup(child);
        if (!pickup || pickup.Data().type != type)
            continue;
        if (PutAwayFor(child)) {
            Data().pickup = child;
            pickup.Equip();
        }
        // Ends the search even if nothing was equipped, as the scripts may have changed the
        // children.
        return;
    }
}

void GFn_Actor_BOP::EquipNewItem(GObject& pickup)
{
    if (PutAwayFor(&pickup)) {
        // Attached before Equip, which hands the pickup's parent to the behaviour as OTHER.
        SetCurPickup(pickup);
        GFn_Pickup_BOP(pickup).Equip();
    }
}

// False if the script that this runs removes the actor or its next pickup.
bool GFn_Actor_BOP::PutAwayFor(GObjectRef next)
{
    const GObjectRef self = &Object();
    if (const GFn_Pickup_BOP current{Data().pickup.Get()})
        current.Unequip();
    return self && next;
}
