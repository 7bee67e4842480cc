#include "host/video/XServerWatch.h"

#include "host/Echo.h"
#include "host/os/OSSystem.h"

#include <cstdio>
#include <cstdlib>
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

void HearXServerOut()
{
    if (g_watch.display)
        XSync(g_watch.display, False);
}

bool IsXWindowGone()
{
    return g_watch.gone;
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
