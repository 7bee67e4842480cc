#pragma once

#include "platform/ui/HALHomeBtn.h"

/// Takes the game into the Home menu and out again: the controllers, the pause and the fades. See ZRUI.
class HALUI {
public:
    enum class State {
        Closed,
        FadingOut,
        Running,
        Ended,     ///< The player has chosen to go back.
        FadingIn,  ///< After Ended, if it was the menu that paused the game.
        Closing,   ///< After Ended, if not.
    };

    bool Init();
    void Shutdown() { m_menu.Shutdown(); }
    bool Update(float dt);
    void Render();
    void SetFlags(uint32_t flags);

    State GetState() const { return m_state; }

private:
    void Open();
    void EndFade();
    void Close();
    void UpdateBanIcon(bool homePressed, float dt);
    void HideBanIcon();

    HALHomeBtn m_menu;
    State m_state = State::Closed;
    bool m_menuAllowed = true;
    bool m_wasPausedAlready = false;
    AudioHold m_heldStreams{};

    bool m_showBanIcon = false;
    int32_t m_banIconAlpha = 0;
    double m_banIconStart = 0.0;
};
