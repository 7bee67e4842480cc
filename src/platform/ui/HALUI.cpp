/*
 * Steps the Home menu through its states: Update decides when to open, fade and close, while
 * Render runs the menu itself, as it also draws. From a running game the way is Closed, FadingOut,
 * Running, Ended, FadingIn, Closed. If the engine was already paused, both fades are left out and
 * Closing takes the place of the second. While the menu is forbidden, a press of Home shows an
 * icon instead.
 */
#include "platform/ui/HALUI.h"

#include "graphics/sprite/Sprite.h"
#include "platform/audio/HALAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "platform/input/HALInputMgr.h"
#include "platform/input/ZRInputManager.h"
#include "platform/ui/ZRUI.h"
#include "platform/util/Saturate.h"

#include <utility>

namespace {

constexpr float kAudioFadeTime = 0.3f;       // seconds
constexpr double kBanIconTime = 2.0;         // seconds
// From 255 the icon is gone in about a quarter of a second.
constexpr float kBanIconFadeRate = 1000.0f;  // alpha a second

}  // namespace

bool HALUI::Init()
{
    m_menu.Init();  // the menu opens even without its files
    return true;
}

void HALUI::SetFlags(uint32_t flags)
{
    m_menuAllowed = !(flags & ZRUI::kForbidHomeMenu);
    if (m_menuAllowed)
        HideBanIcon();
}

bool HALUI::Update(float dt)
{
    ZRInputManager& input = *g_App->inputManager;
    if (!input.GetDefaultInput())
        return false;

    switch (m_state) {
    case State::Closed: {
        const bool homePressed = input.GetDefaultInput()->GetEdge(kAnyPad, kButtonHome);
        // The exchange stands first, so a request is always used up, even when Home is pressed in
        // the same frame. Such a request opens the menu even where the flag forbids it; only the
        // press is bound by m_menuAllowed.
        if (std::exchange(input.GetHAL()->homeRequested, false) || (m_menuAllowed && homePressed))
            Open();
        else if (!m_menuAllowed)
            UpdateBanIcon(homePressed, dt);
        break;
    }
    case State::FadingOut:
    case State::FadingIn:
        if (m_menu.FadeAudioUpdate())
            EndFade();
        break;
    case State::Running:
        break;
    case State::Ended:
        // A game that was paused before keeps its sound as it was; fading in would resume what it
        // had paused itself.
        if (!m_wasPausedAlready)
            m_menu.FadeAudioIn(kAudioFadeTime);
        m_state = m_wasPausedAlready ? State::Closing : State::FadingIn;
        break;
    case State::Closing:
        // Does the part of FadeAudioIn that is still needed here: the callbacks return and the
        // held streams are released, but nothing is resumed.
        g_App->audio->GetHAL()->RestoreCallback();
        g_App->audio->Release(m_heldStreams);
        input.GetHAL()->RestoreCallbacks();
        Close();
        break;
    }
    return true;
}

void HALUI::Render()
{
    // The menu is stepped only while Running. Its last frame is already drawn when the state
    // changes, and the next Update goes on from Ended.
    if (m_state == State::Running && !m_menu.Update())
        m_state = State::Ended;
}

void HALUI::Open()
{
    ZRInputManager& input = *g_App->inputManager;
    input.alertChecksEnabled = false;
    input.BorrowFocus(HALHomeBtn::kFocusName);

    // Asked before EndFade sets g_App->paused, and kept until the menu is closed.
    m_wasPausedAlready = g_App->IsEnginePaused();
    if (m_wasPausedAlready) {
        // Nothing feeds a stream while the menu shows, so the music of a pause menu has to wait too.
        m_heldStreams = g_App->audio->HoldStreams();
        m_menu.Start();
        m_state = State::Running;
    } else {
        m_menu.FadeAudioOut(kAudioFadeTime);
        m_state = State::FadingOut;
    }
}

void HALUI::EndFade()
{
    // The game runs on during the fade-out, stands still during the menu and the fade-in, and
    // resumes when that is over.
    g_App->paused = m_state == State::FadingOut;
    if (m_state == State::FadingOut) {
        m_menu.Start();
        m_state = State::Running;
    } else {
        Close();
    }
}

void HALUI::Close()
{
    // Gives back the focus that Open borrowed. The pause flag is left alone, since the game's own
    // pause may still hold.
    g_App->inputManager->ReturnFocus(HALHomeBtn::kFocusName);
    g_App->inputManager->alertChecksEnabled = true;
    m_state = State::Closed;
}

void HALUI::UpdateBanIcon(bool homePressed, float dt)
{
    Sprite* icon = m_menu.GetBanIcon();
    const double now = g_App->timer->GetTime();
    // Another press while the icon shows does not restart its two seconds. The icon is checked
    // here, so m_showBanIcon implies below that it exists.
    if (homePressed && !m_showBanIcon && icon) {
        m_showBanIcon = icon->visible = true;
        m_banIconAlpha = UINT8_MAX;
        m_banIconStart = now;
        icon->SetColorAAll(UINT8_MAX);
    }
    if (homePressed || !m_showBanIcon || now - m_banIconStart <= kBanIconTime)
        return;

    if (m_banIconAlpha > 0) {
        icon->SetColorAAll(static_cast<uint8_t>(m_banIconAlpha));
        // At 60 frames a second each step takes off about 17, so 255 is followed by about 238.
        m_banIconAlpha = Saturate(static_cast<float>(m_banIconAlpha) - kBanIconFadeRate * dt);
    } else {
        HideBanIcon();
    }
}

void HALUI::HideBanIcon()
{
    m_showBanIcon = false;
    // SetFlags comes here too, possibly without an icon having been loaded.
    if (Sprite* icon = m_menu.GetBanIcon()) {
        icon->SetColorAAll(0);
        icon->visible = false;
    }
}
