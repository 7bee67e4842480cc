#pragma once

#include "engine/core/GFunctionSet.h"

/// Scripts give these as numbers, and may use others.
enum class ActorState : int32_t {
    Walk = 0,
    Run = 1,
    Idle = 2,
    Held = 5,  ///< Neither its animation nor its volumes move it.
    WalkBackwards = 6,
    StrafeLeft = 7,
    StrafeRight = 8,
    Reload = 11,
};

/// A character, which is in one state at a time and has at most one pickup in hand.
struct GActor_BOP : GRecord {
    static constexpr const char* m_cSetName = "Actor_BOP";
    static const GDataSetCallbacks m_callbacks;

    GObjectRef pickup;
    char stateName[8] = {};  ///< Of the state, if it has a name; "aReload" fills it to the terminator.
    ActorState state = ActorState::Idle;

    enum class Mode : int32_t {};
    Mode mode{};  ///< "aMode", which only scripts read.
};

inline GPools<GActor_BOP, 1> g_actors;

class GFn_Actor_BOP : public GFunctionSetOf<GActor_BOP, GSetType::Actor_BOP, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void ChangeState(ActorState state);

    /// Also makes it a child, which stays where it is in the world. No behaviour runs.
    void SetCurPickup(GObject& pickup);

    /// Puts the pickup in hand away, and equips the first child of exactly that type. Nothing happens without one.
    void EquipItemByType(std::string_view type);

    /// The same with an object that is not a child yet.
    void EquipNewItem(GObject& pickup);

private:
    static constexpr auto kNoState = static_cast<ActorState>(-1);  ///< Makes the first change of state take effect.

    bool PutAwayFor(GObjectRef next);
};
