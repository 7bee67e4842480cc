/*
 * Sets up an input focus for the engine and answers menu, mouse and screen size queries through
 * it. Init creates the focus and makes it current, Shutdown deletes it and hands the controllers
 * back. The button and mouse queries go through the pointer that Init sets, so they need to fall
 * between the two calls.
 */
#include "engine/services/input/IInputMan.h"

#include "graphics/display/ZRDisplay.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"

#include <algorithm>

namespace {

constexpr const char* kEngineFocus = "Midlayer";
constexpr const char* kApplicationFocus = "Main";

void GiveControllersTo(const char* focus)
{
    g_App->inputManager->SetDefaultInput(focus);
    g_App->inputManager->SetFocus(focus);
}

}  // namespace

void IInputMan::Init()
{
    m_input = g_App->inputManager->CreateNewFocus(kEngineFocus);
    GiveControllersTo(kEngineFocus);
}

void IInputMan::Shutdown()
{
    g_App->inputManager->DeleteFocus(kEngineFocus);
    m_input = nullptr;
    GiveControllersTo(kApplicationFocus);
}

void IInputMan::SetActionButtonMap(std::span<const uint32_t, 11> buttons)
{
    std::ranges::copy(buttons, g_actionButtonMap.begin());
}

bool IInputMan::IsButtonEdge(MenuButton button) const
{
    const auto index = static_cast<size_t>(button);
    // One value indexes both tables, so their order has to follow the enum: Left is 2, which picks
    // kButtonLeft here and kStickLeft there.
    const int32_t direction = g_AnalogButtonMap[index];
    return m_input->GetEdge(kAnyPad, g_ButtonMap[index]) || m_input->GetAnalogAsDigital(0, direction) ||
           m_input->GetAnalogAsDigital(1, direction);
}

int32_t IInputMan::GetMouseX(uint32_t pad) const
{
    return m_input->GetMouseX(pad);
}

int32_t IInputMan::GetMouseY(uint32_t pad) const
{
    return m_input->GetMouseY(pad);
}

bool IInputMan::IsMouseLButtonEdge(uint32_t pad) const
{
    return m_input->IsMouseButtonEdge(pad, 0);
}

void IInputMan::GetScreenBounds(int32_t& width, int32_t& height) const
{
    width = g_App->display->GetVirtualWidth();
    height = g_App->display->GetVirtualHeight();
}
