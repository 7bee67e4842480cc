#pragma once

#include "engine/objects/interface/GMenuSet.h"

/// An entry of the menu that its parent, or its "objPrnt", holds.
///
/// "OnIn" and "OnOut" run when it is selected and deselected, and when the pointer enters and leaves its quad. "OnSel"
/// runs for the select button or a click, unless its menu is inactive.
struct GSelectableItem : GRecord {
    static constexpr const char* m_cSetName = "SelectableItem";
    static const GDataSetCallbacks m_callbacks;

    bool hovered = false;
    float tooltipCountdown = 0.0f;  ///< 0 while it is not counting.
    GBool selected;                 ///< "siactv".
    GBool enabled = true;           ///< "sienbl". A change runs "OnEnbSI" or "OnDbSI"; the rest is up to the scripts.
    float tooltipDelay = 3.0f;      ///< "siTool": the seconds from being selected to "OnTool".

    GAttributeIndex selectedIndex;
    GAttributeIndex enabledIndex;
};

inline GPools<GSelectableItem, 2> g_selectableitems;

class GFn_SelectableItem : public GMenuSet<GSelectableItem, GSetType::SelectableItem> {
public:
    using GMenuSet::GMenuSet;

    void Register();
    void Update(float dt);

private:
    // Each of these is false if a script took the item.
    bool FollowSelection();
    bool CountDownTooltip(float dt);
    bool FollowEnabling();
    bool Hover(bool hovered);

    void DeselectSiblings() const;
    bool IsInActiveGroup() const;
    void FollowPointer();
};
