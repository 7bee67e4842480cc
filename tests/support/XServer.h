#pragma once

#include "host/graphics/Picture.h"
#include "host/video/Window.h"
#include "tests/support/TempFolder.h"

#include <optional>

/// An Xvfb, without a window manager unless one is started. For the length of a scope it is the display of this process
/// and of the programs that it starts.
class XServer {
public:
    /// One that does not share memory leaves a program no way to show its pictures but OpenGL's.
    explicit XServer(host::Size screen = {1280, 1024}, bool sharesMemory = true);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    /// Whether the window manager is installed.
    static bool CanManageWindows();

    /// Starts a small window manager, and returns once it manages the windows. Throws if it cannot.
    void StartWindowManager();

    /// Runs an xdotool command on the game's window, which the arguments call %1. False if it fails.
    static bool OnWindow(const std::string& command);

    /// Where the game's window lies on the screen, without any frame that a window manager gives it.
    static std::optional<host::Rect> WindowGeometry();

    /// The same with the frame, which is the window itself where no window manager gives it one.
    static std::optional<host::Rect> FrameGeometry();

    host::Picture ReadScreen() const;

    /// Ends the server at once, as if it had crashed.
    void Kill();

private:
    const TempFolder m_folder;
    int m_process = 0;
    int m_windowManager = 0;
};
