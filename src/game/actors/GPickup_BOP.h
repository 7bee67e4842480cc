#pragma once

#include "engine/core/GFunctionSet.h"

/// An item that an actor can equip, use and put away. Its behaviours say what that means.
struct GPickup_BOP : GRecord {
    static constexpr const char* m_cSetName = "Pickup_BOP";
    static const GDataSetCallbacks m_callbacks;

    char type[16] = {};  ///< The name by which scripts equip it.
    GBool invisible;     ///< Keeps "pIdle" from running.
};

inline GPools<GPickup_BOP, 1> g_pickups;

class GFn_Pickup_BOP : public GFunctionSetOf<GPickup_BOP, GSetType::Pickup_BOP, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update();

    // Each runs a behaviour, with the pickup's parent as OTHER.
    void Use() const { Object().ExecuteBehavior("pOnUse", Object().GetParent()); }
    void Equip() const { Object().ExecuteBehavior("pOnEqup", Object().GetParent()); }
    void Unequip() const { Object().ExecuteBehavior("pOnPawy", Object().GetParent()); }
};
