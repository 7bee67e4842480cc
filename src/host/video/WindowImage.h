#pragma once

#include "host/video/Window.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace host {

/// Pixels as 32-bit words of 0xAARRGGBB, rows top first.
struct Pixels {
    std::span<const uint32_t> words;
    Size size;
};

/// Where a window lies in its parent and how large it is inside its border.
struct XGeometry {
    Rect place;
    int border = 0;
};

/// The window's geometry as the X server has it, which waits for the server's reply. Null if it has no such window.
std::optional<XGeometry> XWindowGeometry(Display* display, ::Window window);

/// The window's size from its geometry.
std::optional<Size> XWindowSize(Display* display, ::Window window);

/// Stretches `from` over `to`, whose rows lie `stride` words apart, taking the nearest pixel as OpenGL does. `columns`
/// is the table of source columns that it makes, kept by the caller so that a frame allocates nothing.
void StretchNearest(const Pixels& from, std::span<uint32_t> to, Size toSize, int stride, std::vector<int>& columns);

/// Shows pictures in an X window without OpenGL: each is stretched on the processor into an image in memory that the
/// X server shares, and put into the window in one request, between black bars that X fills in.
class WindowImage {
public:
    /// Null unless the X server shares memory with us and the window's pixels are words of 8-bit red, green and blue.
    static std::unique_ptr<WindowImage> Open(Display* display, ::Window window);

    WindowImage(Display* display, ::Window window, Visual* visual);
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;
    ~WindowImage();

    /// Puts `picture` stretched over the letterbox of the window's size as the X server has it now. The bars are
    /// filled in again when the window's size has changed, or when `exposed` says that it has lost what it showed.
    /// False if no image could be made.
    bool Show(const Pixels& picture, bool widescreen, bool exposed);

private:
    bool Resize(Size size);
    void Release();
    void FillBars(const Rect& place, Size window);

    Display* m_display;
    ::Window m_window;
    Visual* m_visual;
    GC m_context;
    XShmSegmentInfo m_segment{};
    XImage* m_image = nullptr;
    std::vector<int> m_columns;
    Size m_windowSize;
};

}  // namespace host
