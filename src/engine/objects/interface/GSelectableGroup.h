#pragma once

#include "engine/objects/interface/GMenuSet.h"

/// A menu, whose items are the object's children. Of all the groups, one at most is active.
///
/// The active one runs "menuup", "menudn", "menult", "menurt" and "menubk" for the buttons; it is for those scripts to
/// move the selection. "onenbl" and "ondsbl" run when it becomes active and when it ceases to be.
struct GSelectableGroup : GRecord {
    static constexpr const char* m_cSetName = "SelectableGroup";
    static const GDataSetCallbacks m_callbacks;

    GBool active;            ///< "sgactv".
    int32_t lastActive = 0;  ///< Its value at the last update: any other value is announced, even another true.
    GObjectRef back;         ///< "sgback": the OTHER of "menubk", which does not run without it.

    GAttributeIndex activeIndex;
};

inline GPools<GSelectableGroup, 2> g_selgroups;

class GFn_SelectableGroup : public GMenuSet<GSelectableGroup, GSetType::SelectableGroup> {
public:
    using GMenuSet::GMenuSet;

    void Register();
    void Update();

    bool IsActive() const { return Data().active; }

    /// Both select the neighbour of the selected item among the active children, going round at the ends. The item
    /// that is left is deselected in the new one's update. False without a selected item, or without another.
    bool MenuNext() { return MoveSelection(Direction::Next); }
    bool MenuPrev() { return MoveSelection(Direction::Previous); }

private:
    enum class Direction { Next, Previous };

    void DeactivateOthers() const;
    bool HandleButtons();
    bool MoveSelection(Direction direction);
};
