/*
 * Turns changes of an object's hit points into script behaviours for damage, healing and
 * destruction. Update acts only when "cur_hp" is marked as changed, and compares it with the value
 * that was last handled. Any behaviour may remove the set, so each call goes through Survives, and
 * Update returns at once when that is false. The limits that Update puts on the hit points set no
 * mark and so start no further round.
 */
#include "engine/objects/physical/GDestructible.h"

#include <algorithm>

namespace {

void GDestructible_Register(GObject& object, GDataSet& set)
{
    GFn_Destructible(object, set).Register();
}

void GDestructible_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Destructible(object, set).Update();
}

}  // namespace

const GDataSetCallbacks GDestructible::m_callbacks = {
    .Register = GDestructible_Register,
    .Update = GDestructible_Update,
    .GetPriority = GFn_Destructible::GetPriority,
};

GFn_Destructible GFn_Destructible::Nearest(GObject* object)
{
    while (object && !object->HasSet(m_iType))
        object = object->GetParent();
    return GFn_Destructible(object);
}

void GFn_Destructible::Register()
{
    GDestructible& destructible = Data();
    destructible.hitPointsIndex = Bind("cur_hp", destructible.hitPoints);
    Bind("max_hp", destructible.maxHitPoints);
    Bind("dest_hp", destructible.threshold);
    for (const char* name : {"OnTkDmg", "OnDmgAp", "OnDest", "OnHlDmg"})
        Object().RegisterBehavior(name);
}

void GFn_Destructible::Update()
{
    if (!TakeChanged(Data().hitPointsIndex))
        return;

    const int32_t previous = Data().previousHitPoints;
    if (GetCurHitPoints() <= Data().threshold && !Data().destroyed) {
        // Set before the behaviour runs, so "OnDest" comes once until healing lifts the hit points
        // above the threshold. With a threshold of 0, a fall from 100 to -5 is stored as 0 and
        // then runs "OnDest".
        Data().destroyed = true;
        SetCurHitPoints(std::max(GetCurHitPoints(), 0));
        if (!Survives("OnDest"))
            return;
    } else if (GetCurHitPoints() < previous) {
        // Further hits on something already at 0 are silent, and only the limit below applies.
        if (previous != 0 && !Survives("OnDmgAp"))
            return;
        SetCurHitPoints(std::max(GetCurHitPoints(), 0));
    } else {
        // Healing from 40 to 150 with a maximum of 100 runs "OnHlDmg" and then stores 100. From a
        // full 100 it is only cut back.
        if (previous != Data().maxHitPoints && !Survives("OnHlDmg"))
            return;
        if (GetCurHitPoints() > Data().threshold)
            Data().destroyed = false;
        SetCurHitPoints(std::min(GetCurHitPoints(), Data().maxHitPoints));
    }
    // Read afresh, because the behaviours may have altered the hit points.
    Data().previousHitPoints = GetCurHitPoints();
}

void GFn_Destructible::MarkChanged(bool changed) const
{
    uint32_t& flags = Attribute(Data().hitPointsIndex).flags;
    flags = changed ? flags | kAttributeChanged : flags & ~kAttributeChanged;
}

std::optional<int32_t>* GFn_Destructible::GetDamageSlot(int32_t index) const
{
    auto& slots = Data().pendingDamage;
    return index >= 0 && index < std::ssize(slots) ? &slots[index] : nullptr;
}

bool GFn_Destructible::Survives(std::string_view behavior, GObject* other) const
{
    // The script may remove the whole object, so it is looked up again through the reference. A
    // null one gives an unbound view and thus false.
    const GObjectRef self = &Object();
    Object().ExecuteBehavior(behavior, other);
    return GFn_Destructible(self.Get()).hasValidDataSet();
}
