#pragma once

#include <cstdint>
#include <memory>

class HALUI;

/// The Home Button screen: holds the game and shows the console's menu over it, or a sign that it may not be opened.
class ZRUI {
public:
    static constexpr uint32_t kForbidHomeMenu = 1;  ///< A flag of SetFlags.

    ZRUI();
    ~ZRUI();

    bool Init();
    void Shutdown();

    /// Watches the Home button of the default focus, and moves the fades on.
    bool Update(float dt);

    /// Runs and draws the menu, if it is open. Does not return when the player restarts or quits.
    void Render();

    void SetFlags(uint32_t flags);

    /// Whether the menu has the screen, so that the game is not to be drawn.
    bool IsMenuActive() const;

    /// Whether the menu is neither open nor on its way in or out.
    bool IsClosed() const;

private:
    std::unique_ptr<HALUI> m_hal;
};
