#pragma once

#include "host/pad/Remote.h"
#include "platform/input/ZRInputManager.h"
#include "tests/support/TestGraphics.h"

/// A TestGraphics with the controllers, their alerts and the sound as start-up leaves them, and the alerts switched on.
/// Its frames are the application's, with a pause flag in place of the engine.
class TestControllers : public TestGraphics {
public:
    explicit TestControllers(host::Settings settings = {});
    ~TestControllers();

    ZRInputManager* operator->() const { return g_App->inputManager; }

    /// The focus "Main".
    ZRInput& Main() const { return *g_App->inputManager->GetDefaultInput(); }

    /// Gives the alerts' popup the sample disc's font and pictures.
    void DressPopup();

    /// Puts the sample disc's Home menu on this disc, and starts the Home Button screen.
    void StartHomeMenu();

    void Step(int frames = 1);

    /// Runs a command of a script, and then some frames.
    void Do(std::string_view command, int frames = 8);

    bool enginePaused = false;  ///< Follows the application's flag whenever that changes.

private:
    bool m_appWasPaused = false;
};
