/*
 * Owns the focuses and the back end, and decides which focus receives the controllers. Each update
 * fills the current focus, runs its rumbles and then lets the alerts look at the pads. Focuses are
 * found by name and referred to by plain pointers, so a deleted one is set aside and freed only in
 * Shutdown. Calls that change a pad's settings go straight to the back end and need Init first.
 */
#include "platform/input/ZRInputManager.h"

#include "platform/core/ZRApp.h"
#include "platform/core/debug/Abort.h"
#include "platform/input/HALInputMgr.h"
#include "platform/ui/PopupItem.h"
#include "platform/ui/ZRUI.h"
#include "platform/util/String.h"

#include <algorithm>
#include <utility>

// Defined here and not in the header, where HALInputMgr is only declared: destroying the
// unique_ptr needs the whole type.
ZRInputManager::ZRInputManager() = default;

ZRInputManager::~ZRInputManager() = default;

bool ZRInputManager::Init(uint32_t flags)
{
    m_hal = std::make_unique<HALInputMgr>(*this);
    m_hal->Init(flags);
    pollAnalog = false;
    for (uint32_t pad = 0; pad < kPadCount; ++pad) {
        // Only the flag needs clearing, because SetRequiresPointer switches the pointer itself
        // off. Both need the back end made above.
        pads[pad].pointerSampling = false;
        SetRequiresPointer(pad, false);
        m_hal->SetAimingModeOn(pad, true);
    }
    alerts.Start();
    return true;
}

void ZRInputManager::Shutdown()
{
    // The alerts' thread gives the controllers back through SetFocus, which would read a focus freed below.
    alerts.Stop();
    // Each focus reaches the motors through GetHAL, so this has to come before the back end is
    // released.
    for (const auto& focus : m_focuses)
        focus->StopAllVibrations();
    m_current = m_default = nullptr;
    m_focuses.clear();
    m_deleted.clear();
    if (m_hal)
        m_hal->Shutdown();
    m_hal.reset();
}

bool ZRInputManager::Update(bool noStartupCheck)
{
    // The check of the back end also covers UpdateVibrations, which uses it unasked.
    if (!inputEnabled || !m_hal)
        return false;

    if (m_current) {
        m_hal->Update(*m_current);
        m_current->UpdateVibrations();
    }
    alerts.CheckRemoved(noStartupCheck);
    if (!g_InAssert)
        alerts.UpdatePopup();

    for (uint32_t pad = 0; pad < kPadCount; ++pad) {
        if (m_current) {
            if (int32_t x, y; pads[pad].pointerSampling)
                m_hal->GetAimingPointer(pad, &x, &y);  // remembered for when the pointer leaves the screen
            alerts.CheckTooFar(pad);
        }
        // The battery is checked even when no focus is current, unlike the distance.
        alerts.CheckLowBattery(pad);
    }
    return true;
}

ZRInputManager::Focuses::iterator ZRInputManager::Find(const char* name)
{
    // The oldest focus of that name is found. A null name matches none.
    return std::ranges::find_if(
        m_focuses, [name](const auto& focus) { return name && String::Strcmp(focus->GetName(), name) == 0; });
}

ZRInput* ZRInputManager::CreateNewFocus(const char* name)
{
    // The focus has its own allocation, so the pointer handed out stays good when the list grows.
    // It is not made current.
    return m_focuses.emplace_back(std::make_unique<ZRInput>(name)).get();
}

bool ZRInputManager::DeleteFocus(const char* name)
{
    const auto focus = Find(name);
    if (focus == m_focuses.end())
        return false;
    (*focus)->StopAllVibrations();
    // Kept alive because m_current, m_default or another focus's m_lender may still point to it.
    // The move leaves an empty pointer in the list, which must be erased before the next Find
    // reads a name through it.
    m_deleted.push_back(std::move(*focus));
    m_focuses.erase(focus);
    return true;
}

bool ZRInputManager::SetFocus(const char* name)
{
    const auto found = Find(name);
    ZRInput* next = found == m_focuses.end() ? nullptr : found->get();
    // Choosing the focus that is already current lets its motors run on, though its buttons are
    // cleared below.
    if (m_current && m_current != next)
        StopMotorsOf(*m_current);
    if (next) {
        if (m_current)
            m_current->ClearAllInputs();
        // What it held when it was last current would otherwise be reported until the next update.
        next->ClearAllInputs();
    }
    m_current = next;
    return next != nullptr;
}

/// Only the current focus times its rumbles, so nothing else would. They go on when it is current again.
void ZRInputManager::StopMotorsOf(const ZRInput& focus)
{
    for (uint32_t pad = 0; pad < kPadCount; ++pad) {
        // Asks the back end directly, since ZRInput::StopVibration would forget the rumble. The
        // start time stays too: a rumble of 2 seconds whose focus returns after 1.5 has 0.5 left,
        // and one whose focus returns after 3 ends at the next update.
        if (m_hal && focus.IsVibrating(pad))
            m_hal->StopVibration(pad);
    }
}

void ZRInputManager::BorrowFocus(const char* name)
{
    ZRInput* const lender = m_current;
    // A focus that was already current must not become its own lender. If nothing was current, the
    // lender is null and ReturnFocus will do nothing.
    if (SetFocus(name) && m_current != lender)
        m_current->m_lender = lender;
}

void ZRInputManager::ReturnFocus(const char* name)
{
    const auto found = Find(name);
    // Taking the debt away makes a second return harmless.
    ZRInput* const lender = found == m_focuses.end() ? nullptr : std::exchange((*found)->m_lender, nullptr);
    if (!lender)
        return;

    // Say B borrowed from A, and C from B. If B returns first, C is found here and now owes A, and
    // keeps the controllers. When C returns, nobody has borrowed from it, so A becomes current.
    const auto nextBorrower = std::ranges::find(m_focuses, found->get(), &ZRInput::m_lender);
    if (nextBorrower != m_focuses.end())
        (*nextBorrower)->m_lender = lender;
    else
        SetFocus(lender->GetName());
}

bool ZRInputManager::SetDefaultInput(const char* name)
{
    const auto found = Find(name);
    // An unknown name clears the default. The current focus is not touched.
    m_default = found == m_focuses.end() ? nullptr : found->get();
    return m_default != nullptr;
}

void ZRInputManager::SetNumberJoypadsInUse(uint32_t count)
{
    // A script's count can be anything, and the checks of the pads in use would read past the four there are.
    m_joypadsInUse = std::min(count, kPadCount);
    m_hal->SetNumberJoypadsInUse(m_joypadsInUse);
}

bool ZRInputManager::IsControllerConnected(uint32_t pad) const
{
    return GetDevice(pad) != PadDevice::None;
}

PadDevice ZRInputManager::GetDevice(uint32_t pad) const
{
    // Can be asked at any time and for any number: without a back end, or past the last pad, the
    // answer is None.
    return m_hal && pad < kPadCount ? m_hal->GetDevice(pad) : PadDevice::None;
}

void ZRInputManager::ForgetPresses()
{
    m_hal->ForgetPresses();
}

void ZRInputManager::DisconnectPad(int32_t pad)
{
    m_hal->DisconnectPad(static_cast<uint32_t>(pad));
}

void ZRInputManager::SetRequiresPointer(uint32_t pad, bool on)
{
    pads[pad].pointerRequired = on;
    m_hal->SetDPDOn(pad, on);
}

void ZRInputManager::SetPointerSamplingOn(uint32_t pad, bool on)
{
    pads[pad].pointerSampling = on;
    m_hal->SetDPDOn(pad, on);
}

void ZRInputManager::GetPointerXY(uint32_t pad, int32_t* x, int32_t* y)
{
    m_hal->GetAimingPointer(pad, x, y);
}

void ZRInputManager::ForwardHomePress()
{
    // Asking for Home by name on any pad leaves the edge in place, whereas a query of one pad for
    // any button removes it. Such a query earlier in the same update therefore hides that pad's
    // press from this one.
    if (m_current && m_current->GetEdge(kAnyPad, kButtonHome) && g_App->ui->IsClosed())
        m_hal->homeRequested = true;
}

bool ZRInputManager::SetControllerPopupInfo(Texture* backdrop, Texture* cursor, const PopupSounds& sounds)
{
    // Comes before the setters below, which look the popup up on each call and keep nothing for
    // later: a colour or scale set too early is lost.
    return alerts.CreatePopup(backdrop, cursor, sounds);
}

void ZRInputManager::SetPopupTitleColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->SetTitleColor(r, g, b, a);
}

void ZRInputManager::SetPopupBodyColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->SetBodyColor(r, g, b, a);
}

void ZRInputManager::SetPopupUnselectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->SetUnselectedColor(r, g, b, a);
}

void ZRInputManager::SetPopupSelectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->SetSelectedColor(r, g, b, a);
}

void ZRInputManager::SetPopupTitleFontScale(float x, float y, float z)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->SetTitleScale(x, y, z);
}

void ZRInputManager::SetPopupFooterFontScale(float x, float y, float z)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->SetFooterScale(x, y, z);
}

void ZRInputManager::SetPopupBodyFontScale(float x, float y, float z)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->SetBodyScale(x, y, z);
}

void ZRInputManager::SetPopupOptionsFontScale(float x, float y, float z)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->SetOptionsScale(x, y, z);
}

void ZRInputManager::SetPopupFontWrapAdjust(float adjust)
{
    if (PopupItem* popup = alerts.GetPopup())
        popup->wrapAdjust = adjust;
}
