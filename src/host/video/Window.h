#pragma once

#include <cstdint>
#include <functional>
#include <vector>

/// The window that stands for the television. It may be resized, F11 makes it fill the screen, and closing it presses
/// the power button. An unattended run has an OpenGL context but no window.
namespace host {

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

/// Opens the window, unless it is open, and makes its context current until the host stops. Fails the session if there
/// is no display or no OpenGL 3.3.
void OpenWindow();

bool HasWindow();

/// The largest rectangle of 4:3 or 16:9 that lies in the middle of `window`.
Rect Letterbox(Size window, bool widescreen);

/// Where the picture lies between its black bars, in the coordinates of the mouse's events. Empty without a window.
Rect PictureRect();

/// The same in real pixels, of which a dense screen has more.
Rect PicturePixels();

/// Reads the picture that a swap is to show, as words of 0xAARRGGBB in rows top first, and gives its size.
using PictureReader = std::function<Size(std::vector<uint32_t>& pixels)>;

/// Makes every swap from now on show the picture that `read` gives, stretched on the processor and put into the window
/// through memory that the X server shares, in place of OpenGL's back buffer. Worth it for a renderer that draws on the
/// processor, for which a stretch in OpenGL costs a pass of its shaders over every pixel of the window. False, and
/// swaps stay OpenGL's, where the window system cannot do it; an empty `read` goes back to OpenGL's.
bool ShowPicturesFromMemory(PictureReader read);

/// Whether swaps show the pictures that a reader gives, not OpenGL's back buffer.
bool ShowsPicturesFromMemory();

/// Shows the back buffer, or the reader's picture, without waiting for the monitor.
void SwapWindow();

/// How many times the window has been swapped since it opened.
uint32_t WindowSwaps();

}  // namespace host
