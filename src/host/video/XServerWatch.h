#pragma once

#include <X11/Xlib.h>

namespace host {

/// What the game makes of the X server's word that a request failed, from before SDL's video starts to after it ends.
/// SDL passes on to it what SDL does not take itself.
///
/// The game's window destroyed under it is the window closed: that presses the power button once, and whatever the
/// server says afterwards of the window, or of what was drawn in it, is passed over. Other failures go on to the
/// handler that was there before, once the window is known to be still there. Losing the server ends the program at
/// once with one line and status 1, for Xlib cannot go on without it and would end the program in the middle of a call.
void WatchXServer();

/// The window that is the game's, once it has one, and its connection to the server.
void WatchXWindow(Display* display, ::Window window);

/// The window is to be destroyed by the game itself: its going presses nothing any more.
void LetXWindowGo();

/// Whether the game's window has been destroyed under it, as far as the server has said.
bool IsXWindowGone();

/// Asks the server whether the game's window is still there, for SDL passes over what the server says of some of its
/// own requests. True unless it has gone. A failure that waited for this goes on to the previous handler if it is.
bool IsXWindowThere();

/// Asks as IsXWindowThere does if a failure waits for the answer. Call it where X may be called, once a frame.
void SettleXErrors();

/// Puts back the handlers that were there before.
void StopWatchingXServer();

}  // namespace host
