/*
 * Turns SDL's key and mouse events, and the key names that scripts give, into controls held on the
 * first two remotes. Events and scripts meet in OnKey, which looks the key up in one table and
 * passes its control on under the keyboard's own source. The mouse has a separate source, so
 * letting go of its button does not lift an A that Return still holds. A script's tap presses at
 * once and leaves the release to a timer.
 */
#include "host/pad/Keyboard.h"

#include "host/Device.h"
#include "host/Settings.h"
#include "host/os/Interrupt.h"
#include "host/pad/Remote.h"
#include "host/video/Window.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>

namespace host {
namespace {

struct Binding {
    SDL_Scancode key;
    int32_t player;
    uint32_t control;
};

constexpr Binding kBindings[] = {
    {SDL_SCANCODE_Q, 0, kLaneUpperLeft},  {SDL_SCANCODE_E, 0, kLaneUpperRight}, {SDL_SCANCODE_A, 0, kLaneLowerLeft},
    {SDL_SCANCODE_D, 0, kLaneLowerRight}, {SDL_SCANCODE_UP, 0, kWPADUp},        {SDL_SCANCODE_DOWN, 0, kWPADDown},
    {SDL_SCANCODE_LEFT, 0, kWPADLeft},    {SDL_SCANCODE_RIGHT, 0, kWPADRight},  {SDL_SCANCODE_RETURN, 0, kWPADA},
    {SDL_SCANCODE_RSHIFT, 0, kWPADB},     {SDL_SCANCODE_LSHIFT, 0, kWPADZ},     {SDL_SCANCODE_P, 0, kWPADPlus},
    {SDL_SCANCODE_ESCAPE, 0, kWPADMinus}, {SDL_SCANCODE_H, 0, kWPADHome},

    {SDL_SCANCODE_U, 1, kLaneUpperLeft},  {SDL_SCANCODE_O, 1, kLaneUpperRight}, {SDL_SCANCODE_J, 1, kLaneLowerLeft},
    {SDL_SCANCODE_L, 1, kLaneLowerRight}, {SDL_SCANCODE_SPACE, 1, kWPADA},
};

void OnKey(SDL_Scancode key, bool down)
{
    const Binding* binding = std::ranges::find(kBindings, key, &Binding::key);
    if (binding != std::end(kBindings))
        GetRemote(binding->player).SetControls(ControlSource::Keyboard, binding->control, down);
}

std::optional<KPADVec2> PointerAt(int x, int y)
{
    const Rect picture = PictureRect();
    x -= picture.x;
    y -= picture.y;
    if (x < 0 || x >= picture.width || y < 0 || y >= picture.height)
        return std::nullopt;
    // In a picture 640 wide, pixel 0 gives -1, 320 gives 0 and 639 gives 638 / 640, so 1 itself is
    // not reached.
    const auto centred = [](int at, int size) { return static_cast<float>(2 * at - size) / static_cast<float>(size); };
    return KPADVec2{centred(x, picture.width), centred(y, picture.height)};
}

void HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, as it would press a key again that a tap's timer has just let
        // go.
        if (!event.key.repeat)
            OnKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            GetRemote(0).SetControls(ControlSource::Mouse, kWPADA, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEMOTION:
        GetRemote(0).pointer = PointerAt(event.motion.x, event.motion.y);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            GetRemote(0).pointer.reset();
        break;
    default:
        break;
    }
}

/// The end of a script's tap.
struct KeyRelease {
    explicit KeyRelease(SDL_Scancode tapped) : key(tapped) {}

    SDL_Scancode key;
    Interrupt timer{[](void* self) { OnKey(static_cast<KeyRelease*>(self)->key, false); }, this};
};

// Each timer keeps the address of its own entry, so entries must be built in place and stay there,
// as a map's nodes do.
std::map<SDL_Scancode, KeyRelease> g_releases;

void CloseKeyboard()
{
    g_releases.clear();
}

SDL_Scancode KeyNamed(std::string_view name)
{
    return SDL_GetScancodeFromName(std::string(name).c_str());
}

}  // namespace

void OpenKeyboard()
{
    Attach({.stop = CloseKeyboard, .handleEvent = HandleEvent});
}

bool IsKeyName(std::string_view name)
{
    return KeyNamed(name) != SDL_SCANCODE_UNKNOWN;
}

void SetKey(std::string_view name, bool down)
{
    // The pending release of an earlier tap goes first, or it could lift a key that the script now
    // holds.
    g_releases.erase(KeyNamed(name));
    OnKey(KeyNamed(name), down);
}

void TapKey(std::string_view name)
{
    constexpr double kTapFrames = 3.0;
    // Three frames last 60 ms at 50 Hz and about 50.05 ms at 60 / 1.001.
    const double frameRate = CurrentSettings().tv == TvStandard::Pal ? 50.0 : 60.0 / 1.001;
    const SDL_Scancode key = KeyNamed(name);

    OpenKeyboard();
    OnKey(key, false);  // so that it is a new press even while the last tap lasts
    OnKey(key, true);
    // try_emplace hands back the entry of an earlier tap if there is one, so a key has one timer
    // at most.
    g_releases.try_emplace(key, key).first->second.timer.RaiseAfter(SecondsToTicks(kTapFrames / frameRate));
}

}  // namespace host
