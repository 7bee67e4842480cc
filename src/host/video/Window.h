#pragma once

// The window that stands for the television. An unattended run has none, and gets no events.

union SDL_Event;

namespace host {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

/// Makes the window fill the screen, or stop doing so. May be called before it opens.
void SetFullscreen(bool fullscreen);

/// Where the picture lies between its black bars, in the coordinates of the mouse's events.
Rect PictureRect();

/// Names the one listener (or null) that is given SDL's events, at each retrace and ahead of its callbacks.
/// The window keeps F11 and its own closing to itself.
using EventListener = void (*)(const SDL_Event& event);
void SetEventListener(EventListener listener);

/// Hands out the events that have arrived since the last retrace, for whoever wants them fresher than that.
void PumpEvents();

}  // namespace host
