// What a hit costs. A shot's "dOnHit" puts amounts into its target's slots, and the target's "OnTkDmg" adjusts them.
// Each action takes the slot first, and ignores one that does not exist.

#include "engine/objects/physical/GDestructible.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "platform/util/Saturate.h"

#include <algorithm>

namespace {

std::optional<int32_t>* SlotOf(GObject* object, const GActionCall& call)
{
    const GFn_Destructible destructible(object);
    return destructible ? destructible.GetDamageSlot(call.Int(0)) : nullptr;
}

/// A free slot stays free, and costs nothing.
template <class Change>
bool AdjustMySlot(const GActionCall& call, Change change)
{
    if (std::optional<int32_t>* slot = SlotOf(call.My(), call); slot && *slot)
        *slot = Saturate(change(**slot));
    return true;
}

/// Slot of OTHER, amount to add.
bool action_Apply_Damange(const GActionCall& call)
{
    if (std::optional<int32_t>* slot = SlotOf(call.Other(), call))
        *slot = Saturate(static_cast<double>(slot->value_or(0)) + call.Int(1));
    return true;
}

/// Slot, factor.
bool action_Scale_Damage(const GActionCall& call)
{
    return AdjustMySlot(call, [&](int32_t amount) { return static_cast<float>(amount) * call.Float(1); });
}

/// Slot, amount to take off.
bool action_Reduce_Damage(const GActionCall& call)
{
    return AdjustMySlot(call, [&](double amount) { return std::max(amount - call.Int(1), 0.0); });
}

/// Slot, amount to add.
bool action_Amplify_Damage(const GActionCall& call)
{
    return AdjustMySlot(call, [&](double amount) { return amount + call.Int(1); });
}

constexpr GVSLCommand kActions[] = {
    {"APPLY_DAMAGE", action_Apply_Damange},
    {"SCALE_DAMAGE", action_Scale_Damage},
    {"REDUCE_DAMAGE", action_Reduce_Damage},
    {"AMPLIFY_DAMAGE", action_Amplify_Damage},
};

}  // namespace

constexpr GActionTable g_damageActions = kActions;
