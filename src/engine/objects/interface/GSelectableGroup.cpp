/*
 * Runs a menu: it switches off the other groups when one becomes active, turns button presses into
 * script behaviours and moves the selection between the child items. Update first settles which
 * group is active, then handles the buttons, and last announces a change of state. A behaviour may
 * take the group away, so after each Run the record is touched only if Run returned true.
 */
#include "engine/objects/interface/GSelectableGroup.h"

#include "engine/objects/interface/GSelectableItem.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/input/IInputMan.h"

#include <utility>

namespace {

/// Further children are never moved to.
constexpr int32_t kMaxItems = 256;

struct ButtonBehavior {
    MenuButton button;
    const char* behavior;
};

/// Of each pair, only the first that is pressed counts.
constexpr ButtonBehavior kAxes[2][2] = {
    {{MenuButton::Up, "menuup"}, {MenuButton::Down, "menudn"}},
    {{MenuButton::Left, "menult"}, {MenuButton::Right, "menurt"}},
};

void GSelectableGroup_Register(GObject& object, GDataSet& set)
{
    GFn_SelectableGroup(object, set).Register();
}

void GSelectableGroup_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_SelectableGroup(object, set).Update();
}

}  // namespace

const GDataSetCallbacks GSelectableGroup::m_callbacks = {
    .Register = GSelectableGroup_Register,
    .Update = GSelectableGroup_Update,
    .GetPriority = GFn_SelectableGroup::GetPriority,
};

void GFn_SelectableGroup::Register()
{
    Data().activeIndex = Bind("sgactv", Data().active);
    Bind("sgback", Data().back);
    for (const char* behavior : {"menuup", "menudn", "menult", "menurt", "menubk", "onenbl", "ondsbl", "chngsel"})
        Object().RegisterBehavior(behavior);
}

void GFn_SelectableGroup::Update()
{
    // TakeChanged stands first so that the flag is cleared for a group being switched off too.
    if (TakeChanged(Data().activeIndex) && IsActive())
        DeactivateOthers();
    if (IsActive() && !HandleButtons())
        return;
    // The value is read again after the behaviour, so a script that changes "sgactv" inside it
    // causes no second announcement.
    if (Data().active.value != Data().lastActive && Run(IsActive() ? "onenbl" : "ondsbl"))
        Data().lastActive = Data().active.value;
}

void GFn_SelectableGroup::DeactivateOthers() const
{
    for (auto& pool : g_selgroups) {
        for (const GSelectableGroup& group : pool) {
            if (group.active && &group != &Data())
                group.owner->SetAttrib_Bool("sgactv", false);
        }
    }
}

/// False if a script took the group.
bool GFn_SelectableGroup::HandleButtons()
{
    const IInputMan& input = IMidLayer::connectToInputMan();
    bool moved = false;
    // Up with Left runs both "menuup" and "menult" in one update, while Up with Down runs only
    // "menuup". After any of them, Back is passed over in this update.
    for (const auto& axis : kAxes) {
        for (const auto& [button, behavior] : axis) {
            if (!input.IsButtonEdge(button))
                continue;
            if (!Run(behavior))
                return false;
            moved = true;
            break;
        }
    }
    if (!moved && Data().back && input.IsButtonEdge(MenuButton::Back))
        return Run("menubk", Data().back);
    return true;
}

bool GFn_SelectableGroup::MoveSelection(Direction direction)
{
    GObject* items[kMaxItems];
    int32_t count = 0;
    for (GObject* child : Object().GetChildren()) {
        if (count < kMaxItems && child->IsActive() && child->HasSet(GSetType::SelectableItem))
            items[count++] = child;
    }
    if (count < 2)
        return false;

    // Each item is paired with the next, and the last with the first. For Previous the pair is
    // swapped: with three items and the first selected, index 2 gives from = items[0] and to =
    // items[2].
    for (int32_t index = 0; index < count; ++index) {
        GObject* from = items[index];
        GObject* to = items[(index + 1) % count];
        if (direction == Direction::Previous)
            std::swap(from, to);
        if (GFn_SelectableItem(from).Data().selected.value == 1) {
            to->SetAttrib_Bool("siactv", true);
            return true;
        }
    }
    return false;
}
