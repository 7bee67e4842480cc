#pragma once

#include "host/graphics/Picture.h"
#include "tests/support/TempFolder.h"

/// An Xvfb of 1280 x 1024 without a window manager. For the length of a scope it is the display of this process and of
/// the programs that it starts.
class XServer {
public:
    XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    /// Runs an xdotool command on the game's window, which the arguments call %1. False if it fails.
    static bool OnWindow(const std::string& command);

    host::Picture ReadScreen() const;

private:
    const TempFolder m_folder;
    int m_process = 0;
};
