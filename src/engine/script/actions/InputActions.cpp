// The first player's buttons, and every controller's rumble and settings.

#include "engine/script/actions/InputActions.h"

#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "engine/script/actions/ButtonPolls.h"
#include "engine/services/input/IInputMan.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"
#include "platform/ui/ZRUI.h"

namespace {

// Scripts pass these as numbers, 0 to 2, so the order must stay.
enum class Motors : int32_t { Left, Right, Both };

constexpr uint32_t kFirstPad = 0;
constexpr uint32_t kStickCount = 2;

// Shared by all scripts: two that poll the same button share one count. Sized by the button map,
// so a poll's number is also a valid index into the map.
ButtonPolls<g_actionButtonMap.size()> g_buttonPoll;

ZRInput& Input()
{
    return g_IInputMan.GetInput();
}

/// The pad that the first parameter names. The input ignores numbers that name none.
uint32_t PadOf(const GActionCall& call)
{
    // A negative number becomes a very large one, -1 for instance 4294967295, and so names no pad.
    return call.Int(0);
}

/// Button.
template <auto Query>
bool IsButton(const GActionCall& call)
{
    // Unsigned, so one comparison rejects negative numbers as well as those past the end. It has
    // to come before the map is indexed. A number out of range answers false.
    const uint32_t button = call.Int(0);
    return button < g_actionButtonMap.size() && (Input().*Query)(kFirstPad, g_actionButtonMap[button], nullptr);
}

bool action_If_Button_Released(const GActionCall& call)
{
    return IsButton<&ZRInput::GetReleased>(call);
}

/// Only in the frame in which it goes down.
bool action_If_Button_Pressed(const GActionCall& call)
{
    return IsButton<&ZRInput::GetEdge>(call);
}

/// The same question as action_If_Button_Pressed.
bool action_If_Button_Pressed_Repeat(const GActionCall& call)
{
    return IsButton<&ZRInput::GetEdge>(call);
}

bool action_If_Button_Held(const GActionCall& call)
{
    return IsButton<&ZRInput::GetPressed>(call);
}

/// Button.
bool action_Start_Button_Poll(const GActionCall& call)
{
    g_buttonPoll.Start(call.Int(0));
    return true;
}

/// Button, comparison, number of presses.
bool action_Check_Button_Poll(const GActionCall& call)
{
    // Ends the poll but keeps its count, so asking again gives the same answer until a new start.
    // With presses in three frames, mode 2 (Greater) and target 2 ask whether 3 > 2, which is
    // true.
    return g_buttonPoll.Check(call.Int(0), call.Enum<GComparison>(1), call.Int(2));
}

bool action_ToggleInputOnOff(const GActionCall& call)
{
    ZRInputManager& manager = *g_App->inputManager;
    // Tests the old state, so it must run before the next line overwrites it. Presses left from
    // the time when input was off are dropped before input can come back.
    if (!manager.inputEnabled)
        manager.ForgetPresses();
    // Looks at the low byte alone: 1 switches input on, 0 and 256 switch it off.
    manager.inputEnabled = static_cast<uint8_t>(call.Int(0)) != 0;
    if (call.Bool(0))
        Input().ClearInputs(kFirstPad);
    return true;
}

/// Whether there is a second player.
bool action_If_JoystickConnected(const GActionCall&)
{
    // May be null, unlike what Input() returns, hence the test. Pads count from 0, so 1 is the
    // second.
    const ZRInput* input = g_App->inputManager->GetCurrentInput();
    return input && input->IsControllerConnected(1);
}

bool action_PadEnableVibrations(const GActionCall& call)
{
    Input().EnableVibrations(PadOf(call), call.Bool(1));
    return true;
}

/// Pad, motors, strength, seconds.
bool action_PadVibrate(const GActionCall& call)
{
    // Both sets the two motors to the same strength. Left or Right leaves the other motor's
    // strength unwritten, and a number outside the enum writes neither, though the time is still
    // set and the vibration started.
    const auto motors = call.Enum<Motors>(1);
    if (motors == Motors::Left || motors == Motors::Both)
        Input().SetVibrationLeft(PadOf(call), call.Int(2));
    if (motors == Motors::Right || motors == Motors::Both)
        Input().SetVibrationRight(PadOf(call), call.Int(2));
    // Strength and time are set first, so that the vibration starts with the new values.
    Input().SetVibrationTime(PadOf(call), call.Float(3));
    Input().StartVibration(PadOf(call));
    return true;
}

bool action_PadStopVibration(const GActionCall& call)
{
    Input().StopVibration(PadOf(call));
    return true;
}

bool action_PadStopAllVibrations(const GActionCall&)
{
    Input().StopAllVibrations();
    return true;
}

bool action_PadVibrationEnabled(const GActionCall& call)
{
    return Input().AreVibrationsEnabled(PadOf(call));
}

bool action_PadIsVibrating(const GActionCall& call)
{
    return Input().IsVibrating(PadOf(call));
}

bool action_PadEnableDisconnectScreen(const GActionCall& call)
{
    g_App->inputManager->alertChecksEnabled = call.Bool(0);
    return true;
}

/// The number of the last pad that is in use. The manager takes no more pads than there are.
bool action_PadCountAllowed(const GActionCall& call)
{
    // Turns the last pad's number into a count: 0 allows one pad, 3 allows four. As the sum is
    // unsigned, -1 gives 0.
    g_App->inputManager->SetNumberJoypadsInUse(static_cast<uint32_t>(call.Int(0)) + 1);
    return true;
}

/// Only 1 enables it.
bool action_PadEnablePollAnalog(const GActionCall& call)
{
    g_App->inputManager->pollAnalog = static_cast<uint8_t>(call.Int(0)) == 1;
    return true;
}

/// Pad, stick, direction: up, down, left or right.
bool action_PadInputAnalog(const GActionCall& call)
{
    // Unsigned like the direction, so that the test below also turns away negative numbers.
    const uint32_t stick = call.Int(1);
    const uint32_t direction = call.Int(2);
    if (PadOf(call) >= kPadCount || stick >= kStickCount || direction >= kDirectionsPerStick)
        return false;
    // The directions of the sticks follow one another from kStickUp. Stick 1 with direction 2
    // gives kStickUp + kDirectionsPerStick + 2, which is left on the second stick.
    return Input().GetAnalogAsDigital(call.Int(0), kStickUp + stick * kDirectionsPerStick + direction);
}

bool action_WiiEnableHomeMenu(const GActionCall& call)
{
    // The flag forbids the menu, so the sense is reversed: true passes 0, false passes
    // kForbidHomeMenu.
    g_App->ui->SetFlags(call.Bool(0) ? 0 : ZRUI::kForbidHomeMenu);
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"IF_BUTTON_RELEASED", action_If_Button_Released},
    {"IF_BUTTON_PRESSED", action_If_Button_Pressed},
    {"IF_BUTTON_PRESSED_REPEAT", action_If_Button_Pressed_Repeat},
    {"IF_BUTTON_HELD", action_If_Button_Held},
    {"START_BUTTON_POLL", action_Start_Button_Poll},
    {"CHECK_BUTTON_POLL", action_Check_Button_Poll},
    {"TOGGLE_INPUT_ONOFF", action_ToggleInputOnOff},
    {"IF_JOYSTICK", action_If_JoystickConnected},
    {"PAD_ENABLE_VIBRATIONS", action_PadEnableVibrations},
    {"PAD_VIBRATE", action_PadVibrate},
    {"PAD_STOP_VIBRATION", action_PadStopVibration},
    {"PAD_STOP_ALL_VIBRATIONS", action_PadStopAllVibrations},
    {"PAD_VIBRATION_ENABLED", action_PadVibrationEnabled},
    {"PAD_IS_VIBRATING", action_PadIsVibrating},
    {"PAD_ENABLE_DISCONNECT", action_PadEnableDisconnectScreen},
    {"PAD_COUNT_ALLOWED", action_PadCountAllowed},
    {"PAD_ENABLE_POLL_ANALOG", action_PadEnablePollAnalog},
    {"PAD_INPUT_ANALOG", action_PadInputAnalog},
    {"WII_ENABLE_HOME_MENU", action_WiiEnableHomeMenu},
};

}  // namespace

constexpr GActionTable g_inputActions = kActions;

void GUpdateInputActions()
{
    // Must come before the clearing below, which would wipe the presses to be counted. A poll
    // gains at most one press per frame.
    g_buttonPoll.Count([](int32_t button) { return Input().GetEdge(kFirstPad, g_actionButtonMap[button]); });

    // Nothing reads the pads now, so their last presses would be seen again in every frame.
    if (!g_App->inputManager->inputEnabled) {
        // Goes over every pad, whereas action_ToggleInputOnOff clears the first one alone.
        for (uint32_t pad = 0; pad < kPadCount; ++pad)
            Input().ClearInputs(pad);
    }
}
