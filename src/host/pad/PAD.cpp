/*
 * Gives SDL's game controllers to players and turns their events into controls and sensor values
 * on the players' remotes. PADInit opens the subsystem and attaches HandleEvent, which adds and
 * removes devices and sends other events down one of two paths, for an ordinary gamepad or for a
 * real remote. The index of a slot in g_gamepads is the player's number, and events find their
 * slot by SDL's instance id. Buttons and axes reach a remote as separate sources, so neither lets
 * go of what the other holds. Rumble goes the other way, from the remote to the handle in the
 * slot.
 */
#include "host/pad/PAD.h"

#include "host/Device.h"
#include "host/Settings.h"
#include "host/os/OSSystem.h"
#include "host/pad/Remote.h"

#include <SDL.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace host {
namespace {

constexpr uint16_t kRumbleStrength = 0xA000;

// An axis works its control from the first of these on, and lets go below the second, so that it cannot chatter.
constexpr float kAxisPress = 0.4f;
constexpr float kAxisRelease = 0.25f;

struct ButtonBinding {
    SDL_GameControllerButton button;
    uint32_t control;
};

struct AxisBinding {
    SDL_GameControllerAxis axis;
    // The sign that makes a push towards this control positive, so that one stick axis can serve
    // two opposite controls.
    float direction;
    uint32_t control;
};

constexpr ButtonBinding kCommonButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kWPADUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kWPADDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kWPADLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kWPADRight},
    {SDL_CONTROLLER_BUTTON_START, kWPADPlus},     {SDL_CONTROLLER_BUTTON_BACK, kWPADMinus},
    {SDL_CONTROLLER_BUTTON_GUIDE, kWPADHome},
};

constexpr ButtonBinding kGamepadButtons[] = {
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kLaneLowerLeft},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kLaneLowerRight},
    {SDL_CONTROLLER_BUTTON_A, kWPADA},
    {SDL_CONTROLLER_BUTTON_B, kWPADB},
    {SDL_CONTROLLER_BUTTON_X, kWPADZ},
};

// The left stick works the same controls as the D-pad. A stick that comes to rest does not lift a
// direction that the D-pad still holds, because the sources differ.
constexpr AxisBinding kGamepadAxes[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f, kLaneUpperLeft},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, kLaneUpperRight},
    {SDL_CONTROLLER_AXIS_LEFTX, -1.0f, kWPADLeft},
    {SDL_CONTROLLER_AXIS_LEFTX, 1.0f, kWPADRight},
    {SDL_CONTROLLER_AXIS_LEFTY, -1.0f, kWPADUp},
    {SDL_CONTROLLER_AXIS_LEFTY, 1.0f, kWPADDown},
};

// SDL presents a real remote as a gamepad.
constexpr ButtonBinding kRemoteButtons[] = {
    {SDL_CONTROLLER_BUTTON_B, kWPADA},
    {SDL_CONTROLLER_BUTTON_A, kWPADB},
    {SDL_CONTROLLER_BUTTON_X, kWPAD1},
    {SDL_CONTROLLER_BUTTON_Y, kWPAD2},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kWPADC},
};

constexpr AxisBinding kRemoteAxes[] = {{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f, kWPADZ}};

struct Gamepad {
    SDL_GameController* handle = nullptr;
    // -1 marks a free slot, which is how Add finds a place; SDL's own instance ids are not
    // negative.
    SDL_JoystickID id = -1;
    bool isRemote = false;
};

bool g_open = false;
std::array<Gamepad, kWPADChannels> g_gamepads;

/// What is plugged into a real remote, which SDL tells by name only, coming and going at each change. Empty for a
/// gamepad, as which a remote with a Classic Controller also plays best.
std::optional<WPADDevice> RemoteExtension(SDL_GameController* handle)
{
    const char* deviceName = SDL_JoystickName(SDL_GameControllerGetJoystick(handle));
    const std::string_view name = deviceName ? deviceName : "";
    // A name that ends in neither way, such as one that goes on after "Wii Remote" with another
    // extension, falls through to the gamepad's path.
    if (name.ends_with("Wii Remote with Nunchuk"))
        return WPADDevice::Nunchuk;
    return name.ends_with("Wii Remote") ? std::optional{WPADDevice::Core} : std::nullopt;
}

/// The player who has that device; with -1, the first who has none.
std::optional<int32_t> PlayerOf(SDL_JoystickID id)
{
    const auto found = std::ranges::find(g_gamepads, id, &Gamepad::id);
    return found == g_gamepads.end() ? std::nullopt : std::optional{static_cast<int32_t>(found - g_gamepads.begin())};
}

void Add(int deviceIndex)
{
    // An added event carries a device index, while later events carry the instance id, so the id
    // is looked up here and kept.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    const std::optional<int32_t> player = PlayerOf(-1);
    // The device is opened only if a slot is free and no player has it already; otherwise the null
    // handle ends the call.
    SDL_GameController* handle = player && !PlayerOf(id) ? SDL_GameControllerOpen(deviceIndex) : nullptr;
    if (!handle)
        return;

    const std::optional<WPADDevice> extension = RemoteExtension(handle);
    g_gamepads[*player] = {handle, id, extension.has_value()};
    SDL_GameControllerSetPlayerIndex(handle, *player);
    if (extension) {
        // SDL sends no readings from a sensor until it has been switched on.
        SDL_GameControllerSetSensorEnabled(handle, SDL_SENSOR_ACCEL, SDL_TRUE);
        SDL_GameControllerSetSensorEnabled(handle, SDL_SENSOR_ACCEL_L, SDL_TRUE);
    }
    // This comes before Connect, so that a remote that is still away takes its extension without a
    // notice of its own. A gamepad passes for a remote with a Nunchuk.
    GetRemote(*player).SetExtension(extension.value_or(WPADDevice::Nunchuk));
    GetRemote(*player).Connect();
}

/// The remote is dropped even if the keyboard could go on with it, so that the game waits for its player.
void Remove(int32_t player)
{
    Remote& remote = GetRemote(player);
    remote.Drop();
    // No release events will follow from a device that is gone, so whatever it held is let go
    // here. Controls held by the keyboard or the mouse stay down.
    remote.SetControls(ControlSource::Gamepad, ~0u, false);
    remote.SetControls(ControlSource::GamepadAxis, ~0u, false);
    remote.SetExtension(WPADDevice::Nunchuk);
    remote.sensors = {};
    SDL_GameControllerClose(g_gamepads[player].handle);
    g_gamepads[player] = {};
}

void OnButton(Remote& remote, std::span<const ButtonBinding> bindings, const SDL_ControllerButtonEvent& event)
{
    for (const ButtonBinding& binding : bindings) {
        if (binding.button == event.button)
            remote.SetControls(ControlSource::Gamepad, binding.control, event.state == SDL_PRESSED);
    }
}

void OnAxis(Remote& remote, std::span<const AxisBinding> bindings, int axis, float value)
{
    // The loop must not stop at the first match, as two bindings can share an axis. With LEFTX at
    // -0.6, left has a push of 0.6 and goes down, while right has -0.6 and is let go. At 0.3, left
    // is let go and right stays as it was.
    for (const AxisBinding& binding : bindings) {
        const float push = value * binding.direction;
        if (binding.axis == axis && (push >= kAxisPress || push < kAxisRelease))
            remote.SetControls(ControlSource::GamepadAxis, binding.control, push >= kAxisPress);
    }
}

void OnGamepadEvent(Remote& remote, const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
        OnButton(remote, kCommonButtons, event.cbutton);
        OnButton(remote, kGamepadButtons, event.cbutton);
    } else if (event.type == SDL_CONTROLLERAXISMOTION) {
        // SDL's axes run from -32768 to 32767, so full scale gives 1 one way and a hair beyond -1
        // the other.
        OnAxis(remote, kGamepadAxes, event.caxis.axis, event.caxis.value / float{SDL_JOYSTICK_AXIS_MAX});
    }
}

void OnRemoteAxis(Remote& remote, int axis, float value)
{
    OnAxis(remote, kRemoteAxes, axis, value);
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        remote.sensors.stick.x = value;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
        remote.sensors.stick.y = -value;
}

/// SDL measures the force that holds a remote up, in m/s², and the console the pull of gravity, in g.
void OnRemoteSensor(Remote& remote, const SDL_ControllerSensorEvent& event)
{
    // An axis that reads 9.80665 m/s² comes out as -1 g.
    constexpr float kScale = -1.0f / SDL_STANDARD_GRAVITY;
    const KPADVec3 acceleration{event.data[0] * kScale, event.data[1] * kScale, event.data[2] * kScale};
    if (event.sensor == SDL_SENSOR_ACCEL)
        remote.sensors.acceleration = acceleration;
    else if (event.sensor == SDL_SENSOR_ACCEL_L)
        remote.sensors.nunchukAcceleration = acceleration;
}

uint8_t BatteryLevel(SDL_JoystickPowerLevel level)
{
    // Every level other than empty and low counts as 4, including unknown and wired.
    return level == SDL_JOYSTICK_POWER_EMPTY ? 1 : level == SDL_JOYSTICK_POWER_LOW ? 2 : 4;
}

void OnRemoteEvent(Remote& remote, const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
        OnButton(remote, kCommonButtons, event.cbutton);
        OnButton(remote, kRemoteButtons, event.cbutton);
    } else if (event.type == SDL_CONTROLLERAXISMOTION) {
        OnRemoteAxis(remote, event.caxis.axis, event.caxis.value / float{SDL_JOYSTICK_AXIS_MAX});
    } else if (event.type == SDL_CONTROLLERSENSORUPDATE) {
        OnRemoteSensor(remote, event.csensor);
    } else if (event.type == SDL_JOYBATTERYUPDATED) {
        remote.sensors.battery = BatteryLevel(event.jbattery.level);
    }
}

std::optional<int32_t> PlayerOf(const SDL_Event& event)
{
    // Each kind of event keeps its id in its own member. An added event is left out on purpose:
    // its number is a device index and could equal the instance id of another player's device.
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return PlayerOf(event.cbutton.which);
    case SDL_CONTROLLERAXISMOTION:
        return PlayerOf(event.caxis.which);
    case SDL_CONTROLLERSENSORUPDATE:
        return PlayerOf(event.csensor.which);
    case SDL_CONTROLLERDEVICEREMOVED:
        return PlayerOf(event.cdevice.which);
    case SDL_JOYBATTERYUPDATED:
        return PlayerOf(event.jbattery.which);
    default:
        return std::nullopt;
    }
}

void HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED)
        Add(event.cdevice.which);

    const std::optional<int32_t> player = PlayerOf(event);
    if (!player)
        return;
    if (event.type == SDL_CONTROLLERDEVICEREMOVED)
        Remove(*player);
    else if (g_gamepads[*player].isRemote)
        OnRemoteEvent(GetRemote(*player), event);
    else
        OnGamepadEvent(GetRemote(*player), event);
}

void CloseGamepads()
{
    g_gamepads = {};
    g_open = false;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);  // closes them, and stops their motors
}

void OpenGamepads()
{
    // Both hints are set before the subsystem starts, so that they already hold for the devices it
    // finds then. The second makes SDL name the face buttons by position and not by the letters
    // printed on them.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI_WII, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // After a failure g_open stays false, so the next PADInit tries again, and the game goes on
    // without gamepads.
    g_open = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (g_open)
        Attach({.stop = CloseGamepads, .handleEvent = HandleEvent});
    else
        OSReport("cornerbeat: playing without gamepads: %s\n", SDL_GetError());
}

}  // namespace

void SetGamepadRumble(int player, bool on)
{
    constexpr uint32_t kUntilChanged = 0;
    const uint16_t strength = on ? kRumbleStrength : 0;
    if (g_gamepads[player].handle)
        SDL_GameControllerRumble(g_gamepads[player].handle, strength, strength, kUntilChanged);
}

}  // namespace host

void PADInit()
{
    if (!host::g_open && !host::CurrentSettings().unattended)
        host::OpenGamepads();
}
