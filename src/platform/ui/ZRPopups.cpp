/*
 * Owns the popups and finds them by name for each call. DisplayPopup passes the caller's texts,
 * the listening pad and the one shared pulse to the popup, which keeps the accepted option until
 * GetPopupResult asks for it. Focus is handled apart from display, so callers must borrow and
 * return it themselves.
 */
#include "platform/ui/ZRPopups.h"

#include "graphics/sprite/Sprite.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "platform/input/ZRInputManager.h"
#include "platform/util/String.h"

#include <algorithm>

bool ZRPopups::Init()
{
    m_initialised = true;
    return true;
}

PopupItem* ZRPopups::CreatePopup(const char* name, const char* focusName, float width, float height, float centreY,
                                 float depth, Texture* backdrop, Texture* cursor)
{
    if (!m_initialised)
        return nullptr;
    // The constructor is private and this class is its friend, so std::make_unique could not call
    // it.
    return m_popups.emplace_back(new PopupItem(name, focusName, width, height, centreY, depth, backdrop, cursor)).get();
}

bool ZRPopups::Delete(PopupItem* item)
{
    // Compares addresses only, so a null or unknown item is refused without being read.
    const auto popup =
        std::find_if(m_popups.begin(), m_popups.end(), [item](const auto& p) { return p.get() == item; });
    if (popup == m_popups.end())
        return false;
    // The focus goes first, because erasing the popup frees the item that holds its name.
    g_App->inputManager->DeleteFocus(item->m_focusName);
    m_popups.erase(popup);
    return true;
}

bool ZRPopups::SetFocus(const char* name)
{
    PopupItem* popup = Find(name);
    if (!popup)
        return false;
    g_App->inputManager->BorrowFocus(popup->m_focusName);
    return true;
}

bool ZRPopups::RestoreFocus(const char* name)
{
    const PopupItem* popup = Find(name);
    if (popup)
        g_App->inputManager->ReturnFocus(popup->m_focusName);
    return popup != nullptr;
}

void ZRPopups::DisplayPopup(const char* name, const _PopupInfo& info)
{
    // The pulse is timed from the first popup of all, even one without options.
    m_pulse.Start(g_App->timer->GetTimeInSeconds());
    if (PopupItem* popup = Find(name))
        popup->Display(info, listeningPad, m_pulse);
}

void ZRPopups::ClosePopup(const char* name)
{
    if (PopupItem* popup = Find(name))
        popup->Close();
}

int32_t ZRPopups::GetPopupResult(const char* name, const _PopupInfo& info) const
{
    const PopupItem* popup = Find(name);
    // The popup stores a position, so `info` must list the options as they were displayed. With
    // ids 4 and 7, position 1 answers 7.
    return popup && popup->m_chosen != kNoPopupResult ? info.optionIds[popup->m_chosen] : kNoPopupResult;
}

void ZRPopups::ClearPopupResult(const char* name)
{
    // Only the result goes; the selection stays, so the popup can remain up and be answered again.
    if (PopupItem* popup = Find(name))
        popup->m_chosen = kNoPopupResult;
}

void ZRPopups::SetPopupBackdropColor(const char* name, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    if (const PopupItem* popup = Find(name); popup && popup->m_backdrop)
        popup->m_backdrop->SetColorAll(r, g, b, a);
}

// When two popups share a name, the one created first is found.
PopupItem* ZRPopups::Find(const char* name) const
{
    for (const auto& popup : m_popups) {
        if (String::Strcmp(popup->m_name, name) == 0)
            return popup.get();
    }
    return nullptr;
}
