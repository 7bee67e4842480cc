#pragma once

// The window that stands for the television. An unattended run has none, and gets no events.

namespace host {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

/// Where the picture lies between its black bars, in the coordinates of the mouse's events. Empty without a window.
Rect PictureRect();

}  // namespace host
