/*
 * Turns changes of an item's attributes, the select button and the pointer into script behaviours.
 * Update follows selection, tooltip and enabling whether or not the menu is active, and then takes
 * input only if it is, or if the parent is no menu. Each of those first three steps reports
 * whether the item is still there, and Update stops at the first that says no, since the record
 * can no longer be used.
 */
#include "engine/objects/interface/GSelectableItem.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/objects/interface/GCursor.h"
#include "engine/objects/interface/GSelectableGroup.h"
#include "engine/objects/interface/GShape.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/input/IInputMan.h"

namespace {

void GSelectableItem_Register(GObject& object, GDataSet& set)
{
    GFn_SelectableItem(object, set).Register();
}

void GSelectableItem_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    GFn_SelectableItem(object, set).Update(dt);
}

/// Only the top left and bottom right corners count.
bool Covers(const GCorners& quad, const GFn_2DTransform& transform, const Vector2& screenPoint)
{
    // The point is taken into the quad's own coordinates, so the test holds for a turned quad too.
    // With scale 2 and position 100, screen x = 180 becomes 40, inside a quad from -50 to 50, and
    // 220 becomes 60, outside it.
    Matrix3 toQuad = transform.GetOrientation_Final(GSpace::World, GScale::Apply);
    toQuad.Invert();
    const Vector2 point = toQuad.TransformPoint(screenPoint);
    return point.x >= quad[kTopLeft].x && point.x <= quad[kBottomRight].x && point.y >= quad[kTopLeft].y &&
           point.y <= quad[kBottomRight].y;
}

}  // namespace

const GDataSetCallbacks GSelectableItem::m_callbacks = {
    .Register = GSelectableItem_Register,
    .Update = GSelectableItem_Update,
    .GetPriority = GFn_SelectableItem::GetPriority,
};

void GFn_SelectableItem::Register()
{
    GSelectableItem& item = Data();
    item.selectedIndex = Bind("siactv", item.selected);
    item.enabledIndex = Bind("sienbl", item.enabled);
    Bind("siTool", item.tooltipDelay);
    for (const char* behavior : {"OnIn", "OnOut", "OnSel", "OnEnbSI", "OnDbSI", "OnTool"})
        Object().RegisterBehavior(behavior);
}

void GFn_SelectableItem::Update(float dt)
{
    if (!FollowSelection() || !CountDownTooltip(dt) || !FollowEnabling())
        return;
    if (const GFn_SelectableGroup group{Object().GetParent()}; group && !group.IsActive())
        return;

    // The button goes before the pointer, so one update cannot run "OnSel" for both.
    if (!Data().selected || !IMidLayer::connectToInputMan().IsButtonEdge(MenuButton::Select))
        FollowPointer();
    else if (Run("OnSel"))
        Data().tooltipCountdown = 0.0f;
}

// Here and in FollowEnabling the flag is cleared last, so a behaviour that takes the change back sets off no other.
bool GFn_SelectableItem::FollowSelection()
{
    if (!HasChanged(Data().selectedIndex))
        return true;

    if (Data().selected) {
        if (IsInActiveGroup())
            Data().tooltipCountdown = Data().tooltipDelay;
        // Comes before "OnIn", so that its script finds the other items of the menu already
        // deselected.
        DeselectSiblings();
        if (!Run("OnIn"))
            return false;
    } else {
        Data().tooltipCountdown = 0.0f;
        if (!Run("OnOut"))
            return false;
    }
    TakeChanged(Data().selectedIndex);
    return true;
}

bool GFn_SelectableItem::FollowEnabling()
{
    if (!HasChanged(Data().enabledIndex))
        return true;
    if (!Run(Data().enabled ? "OnEnbSI" : "OnDbSI"))
        return false;
    TakeChanged(Data().enabledIndex);
    return true;
}

bool GFn_SelectableItem::CountDownTooltip(float dt)
{
    GSelectableItem& item = Data();
    // While the menu is inactive the countdown stands still, and goes on later from the same
    // value. A delay of 0 never leads to "OnTool".
    if (!item.selected || item.tooltipCountdown <= 0.0f || !IsInActiveGroup())
        return true;
    // A delay of 3 with updates of 0.5 seconds runs "OnTool" in the sixth, counting the one that
    // followed the selection.
    item.tooltipCountdown -= dt;
    if (item.tooltipCountdown > 0.0f)
        return true;
    item.tooltipCountdown = 0.0f;
    return Run("OnTool");
}

void GFn_SelectableItem::DeselectSiblings() const
{
    GObject* group = Object().GetParent();
    if (!group)
        return;
    for (GObject* sibling : group->GetChildren()) {
        if (sibling != &Object() && sibling->HasSet(m_iType))
            sibling->SetAttrib_Bool("siactv", false);
    }
}

// False without a menu as parent, unlike the test in Update: an item on its own takes input but
// gets no tooltip.
bool GFn_SelectableItem::IsInActiveGroup() const
{
    const GFn_SelectableGroup group(Object().GetParent());
    return group && group.IsActive();
}

void GFn_SelectableItem::FollowPointer()
{
    const GCursor* cursor = GCursor::FindActive(*Object().GetRoot());
    if (!cursor)
        return;
    const GFn_Shape shape(Object());
    const GFn_2DTransform transform(Object());
    if (!shape || (!transform && !Object().HasSet(GSetType::Transform)))
        return;

    if (transform && !Hover(Covers(shape.Data().corners, transform, cursor->position)))
        return;
    if (Data().hovered && IMidLayer::connectToInputMan().IsMouseLButtonEdge(GCursor::kPad))
        Run("OnSel");
}

bool GFn_SelectableItem::Hover(bool hovered)
{
    if (hovered == Data().hovered)
        return true;
    // Stored before the behaviour, as the record may be gone after it.
    Data().hovered = hovered;
    return Run(hovered ? "OnIn" : "OnOut");
}
