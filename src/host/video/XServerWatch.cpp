#include "host/video/XServerWatch.h"

#include "host/Echo.h"
#include "host/os/OSSystem.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace host {
namespace {

struct Watch {
    bool watching = false;
    XErrorHandler previousErrorHandler = nullptr;
    XIOErrorHandler previousConnectionHandler = nullptr;
    Display* display = nullptr;
    ::Window window = 0;
    bool gone = false;
    bool letGo = false;
    std::optional<XErrorEvent> held;  ///< Until the server says whether the window is there.
    Display* heldDisplay = nullptr;
} g_watch;

/// Xlib calls this outside its own lock, and makes no request of the server while it runs: nor may this.
int NoteError(Display* display, XErrorEvent* error)
{
    const bool windowGone = g_watch.window != 0 && error->resourceid == g_watch.window &&
                            (error->error_code == BadWindow || error->error_code == BadDrawable);
    if (windowGone && !g_watch.gone && !g_watch.letGo)
        PressPowerButton();
    g_watch.gone = g_watch.gone || windowGone;
    if (g_watch.gone)
        return 0;
    // The window can be destroyed before SDL has made it whole and told us of it, and what was made with it, such as
    // a driver's graphics context, can fail before the server says a word of the window itself. So the first other
    // failure waits for the server's word on the window, and is the previous handler's only if it is still there.
    if (!g_watch.letGo) {
        if (!g_watch.held) {
            g_watch.held = *error;
            g_watch.heldDisplay = display;
        }
        return 0;
    }
    return g_watch.previousErrorHandler(display, error);
}

/// Xlib ends the program if this returns. Nothing of the session is in a state to be stopped, and the saves are
/// written whole or not at all.
[[noreturn]] int LoseConnection(Display* display)
{
    std::fprintf(stderr, "cornerbeat: the display \"%s\" has gone\n", Echo(DisplayString(display)).c_str());
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void WatchXServer()
{
    if (std::exchange(g_watch.watching, true))
        return;
    g_watch.previousErrorHandler = XSetErrorHandler(NoteError);
    g_watch.previousConnectionHandler = XSetIOErrorHandler(LoseConnection);
}

void WatchXWindow(Display* display, ::Window window)
{
    g_watch.display = display;
    g_watch.window = window;
}

void LetXWindowGo()
{
    g_watch.letGo = true;
}

bool IsXWindowGone()
{
    return g_watch.gone;
}

bool IsXWindowThere()
{
    XWindowAttributes attributes;
    if (g_watch.display && !g_watch.gone)
        XGetWindowAttributes(g_watch.display, g_watch.window, &attributes);
    if (std::optional<XErrorEvent> held = std::exchange(g_watch.held, std::nullopt); held && !g_watch.gone)
        // The previous handler of SDL's, or Xlib's own, ends the program.
        g_watch.previousErrorHandler(g_watch.heldDisplay, &*held);
    return !g_watch.gone;
}

void SettleXErrors()
{
    if (g_watch.held)
        IsXWindowThere();
}

void StopWatchingXServer()
{
    if (!g_watch.watching)
        return;
    // SDL may already have put back what it found when it started, which is then to stay.
    if (const XErrorHandler current = XSetErrorHandler(g_watch.previousErrorHandler); current != NoteError)
        XSetErrorHandler(current);
    if (const XIOErrorHandler current = XSetIOErrorHandler(g_watch.previousConnectionHandler);
        current != LoseConnection)
        XSetIOErrorHandler(current);
    g_watch = {};
}

}  // namespace host
