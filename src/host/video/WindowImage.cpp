#include "host/video/WindowImage.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstring>

namespace host {
namespace {

bool g_attachFailed = false;

int NoteAttachError(Display*, XErrorEvent*)
{
    g_attachFailed = true;
    return 0;
}

/// The X server says whether it can reach our memory only by failing to: a remote one cannot.
bool Attach(Display* display, XShmSegmentInfo& segment)
{
    XSync(display, False);
    g_attachFailed = false;
    const auto previous = XSetErrorHandler(NoteAttachError);
    const bool attached = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    return attached && !g_attachFailed;
}

/// Where a pixel of `to` takes its colour from in `from`: the one under its middle.
int NearestSource(int index, int to, int from)
{
    return static_cast<int>((2 * static_cast<int64_t>(index) + 1) * from / (2 * static_cast<int64_t>(to)));
}

}  // namespace

std::optional<XGeometry> XWindowGeometry(Display* display, ::Window window)
{
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
        return std::nullopt;
    return XGeometry{.place = {x, y, static_cast<int>(width), static_cast<int>(height)},
                     .border = static_cast<int>(border)};
}

std::optional<Size> XWindowSize(Display* display, ::Window window)
{
    const std::optional<XGeometry> geometry = XWindowGeometry(display, window);
    return geometry ? std::optional{Size{geometry->place.width, geometry->place.height}} : std::nullopt;
}

void StretchNearest(const Pixels& from, std::span<uint32_t> to, Size toSize, int stride, std::vector<int>& columns)
{
    columns.resize(static_cast<size_t>(toSize.width));
    for (int x = 0; x < toSize.width; ++x)
        columns[x] = NearestSource(x, toSize.width, from.size.width);

    // Each stretched row is made once and copied to the rows that repeat it.
    for (int y = 0; y < toSize.height;) {
        const int sourceRow = NearestSource(y, toSize.height, from.size.height);
        const uint32_t* source = from.words.data() + static_cast<size_t>(sourceRow) * from.size.width;
        uint32_t* first = to.data() + static_cast<size_t>(y) * stride;
        for (int x = 0; x < toSize.width; ++x)
            first[x] = source[columns[x]];
        for (++y; y < toSize.height && NearestSource(y, toSize.height, from.size.height) == sourceRow; ++y)
            std::memcpy(to.data() + static_cast<size_t>(y) * stride, first, toSize.width * sizeof(uint32_t));
    }
}

std::unique_ptr<WindowImage> WindowImage::Open(Display* display, ::Window window)
{
    XWindowAttributes attributes;
    if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, window, &attributes))
        return nullptr;
    const Visual* visual = attributes.visual;
    // The window's colour map, if it has one, turns these pixels into colours as it does OpenGL's.
    const bool direct = visual->c_class == TrueColor || visual->c_class == DirectColor;
    if (attributes.depth != 24 || !direct || visual->red_mask != 0xff0000 || visual->green_mask != 0xff00 ||
        visual->blue_mask != 0xff)
        return nullptr;
    auto image = std::make_unique<WindowImage>(display, window, attributes.visual);
    // A small image first, to learn whether the server reaches our memory at all.
    if (!image->Resize({1, 1}))
        return nullptr;
    return image;
}

WindowImage::WindowImage(Display* display, ::Window window, Visual* visual)
    : m_display(display), m_window(window), m_visual(visual), m_context(XCreateGC(display, window, 0, nullptr))
{
    XSetGraphicsExposures(display, m_context, False);
    XSetForeground(display, m_context, BlackPixel(display, DefaultScreen(display)));
}

WindowImage::~WindowImage()
{
    Release();
    XFreeGC(m_display, m_context);
}

bool WindowImage::Resize(Size size)
{
    if (m_image && m_image->width == size.width && m_image->height == size.height)
        return true;
    Release();
    m_image = XShmCreateImage(m_display, m_visual, 24, ZPixmap, nullptr, &m_segment, size.width, size.height);
    if (!m_image)
        return false;
    const bool words = m_image->bits_per_pixel == 32 && m_image->bytes_per_line % 4 == 0 &&
                       m_image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
    m_segment.shmid =
        words ? shmget(IPC_PRIVATE, static_cast<size_t>(m_image->bytes_per_line) * size.height, IPC_CREAT | 0600) : -1;
    if (m_segment.shmid < 0) {
        Release();
        return false;
    }
    void* memory = shmat(m_segment.shmid, nullptr, 0);
    // Marked for removal at once, the memory goes when both sides have let go of it, even if we are killed.
    shmctl(m_segment.shmid, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) {
        m_segment.shmid = -1;
        Release();
        return false;
    }
    m_segment.shmaddr = m_image->data = static_cast<char*>(memory);
    m_segment.readOnly = False;
    if (!Attach(m_display, m_segment)) {
        shmdt(m_segment.shmaddr);
        m_segment = {};
        Release();
        return false;
    }
    return true;
}

void WindowImage::Release()
{
    if (m_segment.shmaddr) {
        XShmDetach(m_display, &m_segment);
        XSync(m_display, False);
        shmdt(m_segment.shmaddr);
    }
    m_segment = {};
    if (m_image) {
        m_image->data = nullptr;  // not ours to free
        XDestroyImage(m_image);
    }
    m_image = nullptr;
}

bool WindowImage::Show(const Pixels& picture, bool widescreen, bool exposed)
{
    // The reply also tells that the server has carried out the previous picture's request, for it takes them in turn:
    // the image may be written again.
    const std::optional<Size> window = XWindowSize(m_display, m_window);
    if (!window)
        return false;
    const Rect place = Letterbox(*window, widescreen);
    if (picture.size.width <= 0 || picture.size.height <= 0 || !Resize({place.width, place.height}))
        return false;

    const std::span words(reinterpret_cast<uint32_t*>(m_image->data),
                          static_cast<size_t>(m_image->bytes_per_line / 4) * m_image->height);
    StretchNearest(picture, words, {place.width, place.height}, m_image->bytes_per_line / 4, m_columns);
    if (exposed || *window != m_windowSize)
        FillBars(place, *window);
    m_windowSize = *window;
    XShmPutImage(m_display, m_window, m_context, m_image, 0, 0, place.x, place.y, place.width, place.height, False);
    XFlush(m_display);
    return true;
}

void WindowImage::FillBars(const Rect& place, Size window)
{
    const auto fill = [this](int x, int y, int width, int height) {
        if (width > 0 && height > 0)
            XFillRectangle(m_display, m_window, m_context, x, y, width, height);
    };
    const int right = place.x + place.width;
    const int bottom = place.y + place.height;
    fill(0, 0, place.x, window.height);
    fill(right, 0, window.width - right, window.height);
    fill(0, 0, window.width, place.y);
    fill(0, bottom, window.width, window.height - bottom);
}

}  // namespace host
