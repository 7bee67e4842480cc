#pragma once

#include "engine/core/GFunctionSet.h"

#include <array>
#include <optional>

/// Hit points, and what happens when they change.
struct GDestructible : GRecord {
    static constexpr const char* m_cSetName = "Destructible";
    static const GDataSetCallbacks m_callbacks;

    int32_t threshold = 0;  ///< "dest_hp": at or below this it is destroyed.
    int32_t hitPoints = 100;
    int32_t maxHitPoints = 100;
    int32_t previousHitPoints = 100;  ///< As of the last change that was handled.
    bool destroyed = false;

    /// What the hit under way will cost. Scripts fill and adjust the slots, typically one for each kind of damage.
    std::array<std::optional<int32_t>, 32> pendingDamage{};

    GAttributeIndex hitPointsIndex;
};

inline GPools<GDestructible, 2> g_destructibles;

class GFn_Destructible : public GFunctionSetOf<GDestructible, GSetType::Destructible, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    /// That of the object, or else of its nearest ancestor that has one. Unbound when there is none.
    static GFn_Destructible Nearest(GObject* object);

    void Register();
    void Update();

    int32_t GetCurHitPoints() const { return Data().hitPoints; }

    /// Unnoticed by the next update, unless MarkChanged follows.
    void SetCurHitPoints(int32_t hitPoints) const { Data().hitPoints = hitPoints; }

    /// Whether the next update reacts to the hit points.
    void MarkChanged(bool changed = true) const;

    /// Null for an index that the pending damage does not have.
    std::optional<int32_t>* GetDamageSlot(int32_t index) const;

    /// Runs one of the object's behaviours. False, and the view is then not to be used, if that removed the set.
    bool Survives(std::string_view behavior, GObject* other = nullptr) const;
};
