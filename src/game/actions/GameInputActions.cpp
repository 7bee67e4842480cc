// The game's own questions about buttons and gestures. Unless they take a controller, they are about the first.

#include "engine/script/GActionCall.h"
#include "engine/script/actions/ButtonPolls.h"
#include "engine/services/input/IInputMan.h"
#include "game/GameButtons.h"
#include "game/WiiControlData.h"
#include "game/actions/GameActions.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"

namespace {

constexpr int32_t kPollSlots = 103;

/// The first sixteen entries are the bits of a pad's buttons. The rest stand for no button.
constexpr std::array<uint32_t, kPollSlots> g_buttonMap_BOP = [] {
    std::array<uint32_t, kPollSlots> masks{};
    for (uint32_t bit = 0; bit < 16; ++bit)
        masks[bit] = 1u << bit;
    return masks;
}();

/// By the numbers of g_buttonMap_BOP. They last through scene changes.
ButtonPolls<kPollSlots> g_buttonPollBOP;

/// The number of a button in `Map`.
template <auto& Map, auto Query>
bool action_If_Button(const GActionCall& call)
{
    const auto index = static_cast<size_t>(call.Int(0));
    return index < Map.size() && (GetGameInput().*Query)(0, Map[index], nullptr);
}

/// The lane whose gesture to look for: 0 to 3 for the first player, and 4 to 7 for the second.
bool action_If_ACTION_Button_Pressed(const GActionCall& call)
{
    constexpr uint32_t kLanes = std::size(kLaneGestures);
    const auto index = static_cast<uint32_t>(call.Int(0));
    return gWiiControl.IsEnabled() && index < kLanes * WiiControlData::kPlayers &&
           gWiiControl.IsTriggered(static_cast<int32_t>(index / kLanes), kLaneGestures[index % kLanes]);
}

/// One of the engine's action buttons, controller. While sticks are followed, pushing one counts as the d-pad.
bool action_If_Button_Pressed_With_Index(const GActionCall& call)
{
    using enum MenuButton;
    constexpr MenuButton kOnTheStick[] = {Select, Select, Back, Back, Select, Left, Right, Up, Down, Back, Back, Back};

    const auto index = static_cast<size_t>(call.Int(0));
    if (index >= g_actionButtonMap.size())
        return false;

    ZRInput& input = GetGameInput();
    const int32_t pad = call.Int(1);
    const int32_t direction = g_AnalogButtonMap[static_cast<size_t>(kOnTheStick[index])];
    return (g_App->inputManager->pollAnalog && input.GetAnalogAsDigital(pad, direction)) ||
           input.GetEdge(pad, g_actionButtonMap[index]);
}

/// Button.
bool action_Start_BOP_Button_Poll(const GActionCall& call)
{
    g_buttonPollBOP.Start(call.Int(0));
    return true;
}

/// Button, comparison, number of presses.
bool action_Check_BOP_Button_Poll(const GActionCall& call)
{
    return g_buttonPollBOP.Check(call.Int(0), call.Enum<GComparison>(1), call.Int(2));
}

bool action_IfBOPJoystickConnected(const GActionCall&)
{
    return false;
}

/// For the keywords of keyboards and control schemes, which mean nothing on this console.
bool action_Nothing(const GActionCall&)
{
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"IF_BOP_BTN_RELEASED", action_If_Button<g_buttonMap_BOP, &ZRInput::GetReleased>},
    {"IF_BOP_BUTTON_PRESSED", action_If_Button<g_buttonMap_BOP, &ZRInput::GetEdge>},
    {"IF_BOP_BUTTON_HELD", action_If_Button<g_buttonMap_BOP, &ZRInput::GetPressed>},
    {"IF_ACTION_BUTTON_PRESSED", action_If_ACTION_Button_Pressed},
    {"IF_ACTION_BTN_RELEASED", action_If_Button<g_ButtonMap_BOP, &ZRInput::GetReleased>},
    {"IF_ACTION_BUTTON_HELD", action_If_Button<g_ButtonMap_BOP, &ZRInput::GetPressed>},
    {"IF_BUTTON_PRESSED_WITHIDX", action_If_Button_Pressed_With_Index},
    {"START_BOP_BUTTON_POLL", action_Start_BOP_Button_Poll},
    {"CHECK_BOP_BUTTON_POLL", action_Check_BOP_Button_Poll},
    {"IF_BOP_JOYSTICK", action_IfBOPJoystickConnected},
    {"SET_PC_KEYS", action_Nothing},
    {"SET_CONTROL_SCHEME", action_Nothing},
    {"SAVE_PC_CONTROL_SCHEME", action_Nothing},
    {"SHOW_INPUT_CHARACTER", action_Nothing},
};

}  // namespace

constexpr GActionTable g_gameInputActions = kActions;

void bopUpdateInputActions()
{
    g_buttonPollBOP.Count([](int32_t button) { return GetGameInput().GetEdge(0, g_buttonMap_BOP[button]); });
}

void bopResetButtonPolls()
{
    g_buttonPollBOP = {};
}
