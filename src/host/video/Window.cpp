#include "host/video/Window.h"

#include "host/Device.h"
#include "host/Session.h"
#include "host/Settings.h"
#include "host/os/UsableCores.h"
#include "host/video/WindowImage.h"
#include "host/video/XServerWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef CORNERBEAT_SANITIZE
/// SDL asks the desktop's message bus about the screen saver and input methods, and that library drops a block.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so";
}

/// The sanitizer guesses the extent of a loaded driver's thread-local storage, and its leak check crashes when it has
/// guessed wrong.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

namespace host {
namespace {

constexpr int kOpeningHeight = 720;
constexpr Size kLeastSize{160, 120};

constexpr const char* kRendererThreads = "LP_NUM_THREADS";
constexpr unsigned kMostRendererThreads = 4;
constexpr unsigned kMostSoftwareThreads = 32;  // the software renderer starts no more, whatever it is asked for

// The address space that a run takes when it draws on the processor with one arena for its allocations, a little less
// than the least in which it was seen to run: without the renderer's threads, and for each of them, which comes with a
// second thread, each with a stack of 8 MiB.
constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kAddressSpaceWithoutThreads = 352 * kMiB;
constexpr uint64_t kAddressSpaceForAThread = 16 * kMiB;

/// Those of SDL's drivers that can show a window, but for Wayland's.
constexpr const char* kDriversWithoutWayland = "x11,kmsdrm";

SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
uint32_t g_swaps = 0;

/// The size that the window opened with, until its frame is known to fit the desktop with it.
std::optional<Size> g_unfitted;

/// While swaps show pictures from memory.
struct FromMemory {
    std::unique_ptr<WindowImage> image;
    PictureReader read;
    std::vector<uint32_t> pixels;
    bool exposed = true;  ///< The window may have lost what it showed.
};
std::optional<FromMemory> g_fromMemory;

Size AspectRatio(bool widescreen)
{
    return widescreen ? Size{16, 9} : Size{4, 3};
}

/// The room that the desktop leaves for windows on the display, without its panels and docks.
std::optional<SDL_Rect> UsableBounds(int display)
{
    SDL_Rect bounds;
    return SDL_GetDisplayUsableBounds(display, &bounds) == 0 ? std::optional(bounds) : std::nullopt;
}

/// The driver keeps a few tables for as long as it is loaded. Unloading it would lose the only pointers to them, and
/// a leak checker would report them among our own leaks.
void KeepLibrariesLoaded()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* list) {
            static_cast<std::vector<std::string>*>(list)->push_back(library->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

void CloseWindow()
{
    g_fromMemory.reset();
    KeepLibrariesLoaded();
    IsXWindowThere();  // so that what the server says later of a window that has gone is known for a consequence
    LetXWindowGo();
    if (g_context)
        SDL_GL_DeleteContext(g_context);
    if (g_window)
        SDL_DestroyWindow(g_window);
    g_context = nullptr;
    g_window = nullptr;
    g_swaps = 0;
    g_unfitted.reset();
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    StopWatchingXServer();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

void ToggleFullscreen()
{
    const bool fullscreen = SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(g_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

/// A window manager frames the window, and SDL learns how thickly only from the events that follow its opening, with
/// no event of its own: so every retrace looks until it knows. If the frame then runs off the desktop, the window is
/// made smaller once, to the largest size of the picture's shape with which it fits, unless it has been sized or has
/// filled the screen meanwhile. Without a manager there is no frame, and a window that opens full screen is left as
/// it is.
void FitTheFrame()
{
    if (!g_unfitted)
        return;
    Size size;
    SDL_GetWindowSize(g_window, &size.width, &size.height);
    if (size != *g_unfitted || (SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN)) {
        g_unfitted.reset();
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(g_window, &top, &left, &bottom, &right) != 0 || top + left + bottom + right == 0)
        return;
    g_unfitted.reset();
    const std::optional<SDL_Rect> desktop = UsableBounds(std::max(SDL_GetWindowDisplayIndex(g_window), 0));
    if (!desktop)
        return;
    const Size room{desktop->w - left - right, desktop->h - top - bottom};
    if (size.width <= room.width && size.height <= room.height)
        return;
    const Rect picture = Letterbox(room, CurrentSettings().widescreen);
    SDL_SetWindowSize(g_window, std::max(picture.width, kLeastSize.width), std::max(picture.height, kLeastSize.height));
    SDL_SetWindowPosition(g_window, desktop->x + left + picture.x, desktop->y + top + picture.y);
}

void HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat)
        ToggleFullscreen();
    if (g_fromMemory && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
        g_fromMemory->exposed = true;
}

/// A Wayland compositor is found through the runtime folder, unless its socket is handed over or named in full.
bool CanReachWayland()
{
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return std::getenv("XDG_RUNTIME_DIR") || std::getenv("WAYLAND_SOCKET") || (display && display[0] == '/');
}

/// Without a graphics card to reach, or when it is told to, Mesa's software renderer draws.
bool MustDrawOnTheProcessor()
{
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE")) {
        const std::string_view yes[] = {"1", "true", "y", "yes"};  // as the renderer reads its switch
        if (std::ranges::find(yes, std::string_view(forced)) != std::end(yes))
            return true;
    }
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error) && !std::filesystem::exists("/dev/nvidiactl", error);
}

/// As many as the software renderer starts: what LP_NUM_THREADS asks for, or one for each processor that the game may
/// run on, and none when that is only one.
unsigned SoftwareRendererThreads()
{
    if (const char* asked = std::getenv(kRendererThreads)) {
        char* end = nullptr;
        const long number = std::strtol(asked, &end, 0);
        if (end != asked)
            return number < 0 || number > kMostSoftwareThreads ? kMostSoftwareThreads : static_cast<unsigned>(number);
    }
    cpu_set_t processors;
    const int count = sched_getaffinity(0, sizeof processors, &processors) == 0 ? CPU_COUNT(&processors) : 1;
    return count > 1 ? std::min(static_cast<unsigned>(count), kMostSoftwareThreads) : 0;
}

/// Whether the allocator's arenas are limited by the user, not by us.
bool AllocatorArenasAreLimited()
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    return std::getenv("MALLOC_ARENA_MAX") ||
           (tunables && std::string_view(tunables).find("arena_max") != std::string_view::npos);
}

/// The software renderer does not survive running out of address space while it starts. Left to itself, the
/// allocator reserves an arena of 64 MiB for each thread that allocates, and a limit on the address space then fails
/// the renderer at some point that cannot be told beforehand. With one arena, what the renderer takes is small and
/// steady, and a limit that it would run into stops the session before.
void PrepareForALimitedAddressSpace()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || !MustDrawOnTheProcessor())
        return;
    if (!AllocatorArenasAreLimited())
        mallopt(M_ARENA_MAX, 1);

    const unsigned threads = SoftwareRendererThreads();
    const uint64_t need = kAddressSpaceWithoutThreads + threads * kAddressSpaceForAThread;
    if (limit.rlim_cur >= need)
        return;
    const auto have = static_cast<unsigned long long>(limit.rlim_cur / kMiB);
    const auto needed = static_cast<unsigned long long>(need / kMiB);
    if (threads == 0)
        Fail("ulimit -v leaves %llu MiB of address space, and drawing on the processor takes %llu: raise the limit",
             have, needed);
    Fail("ulimit -v leaves %llu MiB of address space, and drawing on the processor with %u threads takes %llu: raise "
         "the limit, or set %s to fewer threads",
         have, threads, needed, kRendererThreads);
}

void StartVideoDriver(bool unattended)
{
    // Mesa's software renderer starts a thread for every core of the machine, and the threads of a frame wait on one
    // another: beyond a few, or beyond the cores that the process may use, they add more processor time than they
    // save. Someone who asks for a number gets it.
    if (!unattended)
        setenv(kRendererThreads, std::to_string(std::min(UsableCores(), kMostRendererThreads)).c_str(), 0);
    PrepareForALimitedAddressSpace();
    const bool driverAskedFor = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (unattended) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // SDL would turn a request to terminate into an event, and nothing reads the events of such a run.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    } else if (!driverAskedFor && !CanReachWayland()) {
        // Trying anyway would only add the Wayland library's own complaint to ours.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, kDriversWithoutWayland);
    }
    // Before SDL's video starts, so that SDL passes on to the watch what it does not take itself, and puts the watch
    // back when it ends, before the last answers come.
    if (!unattended)
        WatchXServer();
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started && unattended)
        Fail("cannot draw off the screen (%s): install Mesa's EGL driver", SDL_GetError());

    // With no display SDL falls back on drivers that show nothing, which is right only if they were asked for.
    const std::string_view driver = started ? SDL_GetCurrentVideoDriver() : "";
    const bool fellBack = (driver == "offscreen" || driver == "dummy") && !driverAskedFor && !unattended;
    if (!started || fellBack)
        Fail("there is no display: start the game from a desktop, or set CORNERBEAT_SCRIPT to run it unattended");
}

/// Tells the X server's watch which window is the game's, if it is an X window.
void WatchWindow();

/// As large as the desktop has room for, up to kOpeningHeight.
Size OpeningSize(bool widescreen)
{
    const Size ratio = AspectRatio(widescreen);
    Size room{kOpeningHeight * ratio.width / ratio.height, kOpeningHeight};
    if (const std::optional<SDL_Rect> desktop = UsableBounds(0))
        room = {std::min(room.width, desktop->w), std::min(room.height, desktop->h)};
    const Rect picture = Letterbox(room, widescreen);
    return {picture.width, picture.height};
}

void CreateWindowAndContext(const Settings& settings)
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr component : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(component, 8);

    const Size size = settings.unattended ? kLeastSize : OpeningSize(settings.widescreen);
    const uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                           (settings.fullscreen && !settings.unattended ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    g_window =
        SDL_CreateWindow("Cornerbeat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    WatchWindow();
    SettleXErrors();
    g_context = g_window ? SDL_GL_CreateContext(g_window) : nullptr;
    if (!g_context && !IsXWindowThere())
        End(Ending::Cause::PowerOff);  // closed before it was ever drawn in
    if (!g_context)
        Fail("OpenGL 3.3 is not available (%s): install your graphics card's driver, or Mesa's", SDL_GetError());

    SDL_SetWindowMinimumSize(g_window, kLeastSize.width, kLeastSize.height);
    if (!settings.unattended && !settings.fullscreen)
        g_unfitted = size;

    // The retrace sets the pace. Waiting for the monitor as well would queue frames up behind the input.
    SDL_GL_SetSwapInterval(0);
}

#ifdef SDL_VIDEO_DRIVER_X11
/// Null if it is not an X window.
std::optional<SDL_SysWMinfo> X11Window()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!g_window || !SDL_GetWindowWMInfo(g_window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    return info;
}

void WatchWindow()
{
    if (const std::optional<SDL_SysWMinfo> info = X11Window())
        WatchXWindow(info->info.x11.display, info->info.x11.window);
}

/// What the X server has made of the window. Null if it is not an X window, or no longer one.
std::optional<Size> X11WindowSize()
{
    const std::optional<SDL_SysWMinfo> info = X11Window();
    return info && !IsXWindowGone() ? XWindowSize(info->info.x11.display, info->info.x11.window) : std::nullopt;
}

std::unique_ptr<WindowImage> OpenWindowImage()
{
    const std::optional<SDL_SysWMinfo> info = X11Window();
    return info ? WindowImage::Open(info->info.x11.display, info->info.x11.window) : nullptr;
}
#else
void WatchWindow() {}

std::optional<Size> X11WindowSize()
{
    return std::nullopt;
}

std::unique_ptr<WindowImage> OpenWindowImage()
{
    return nullptr;
}
#endif

/// SDL reports the size that it asked for, and an X server without a window manager never grants a full screen. The
/// driver draws into the window as the server has it.
Size DrawableSize()
{
    if (const std::optional<Size> size = X11WindowSize())
        return *size;
    Size size;
    SDL_GL_GetDrawableSize(g_window, &size.width, &size.height);
    return size;
}

}  // namespace

void OpenWindow()
{
    if (g_context)
        return;
    Attach({.stop = CloseWindow, .handleEvent = HandleEvent, .retrace = FitTheFrame});
    StartVideoDriver(CurrentSettings().unattended);
    CreateWindowAndContext(CurrentSettings());
}

bool HasWindow()
{
    return g_window && !CurrentSettings().unattended;
}

Rect Letterbox(Size window, bool widescreen)
{
    const Size ratio = AspectRatio(widescreen);
    const int width = std::max(std::min(window.width, window.height * ratio.width / ratio.height), 1);
    const int height = std::max(std::min(window.height, window.width * ratio.height / ratio.width), 1);
    return {(window.width - width) / 2, (window.height - height) / 2, width, height};
}

Rect PictureRect()
{
    if (!HasWindow())
        return {};
    // A dense screen has more pixels than the mouse has positions, in the proportion that SDL knows.
    Size points;
    Size pixels;
    SDL_GetWindowSize(g_window, &points.width, &points.height);
    SDL_GL_GetDrawableSize(g_window, &pixels.width, &pixels.height);
    const Rect picture = PicturePixels();
    const auto scale = [](int value, int to, int from) { return from > 0 ? value * to / from : value; };
    return {scale(picture.x, points.width, pixels.width), scale(picture.y, points.height, pixels.height),
            scale(picture.width, points.width, pixels.width), scale(picture.height, points.height, pixels.height)};
}

Rect PicturePixels()
{
    if (!HasWindow())
        return {};
    return Letterbox(DrawableSize(), CurrentSettings().widescreen);
}

bool ShowPicturesFromMemory(PictureReader read)
{
    g_fromMemory.reset();
    if (!read || !HasWindow() || IsXWindowGone())
        return false;
    std::unique_ptr<WindowImage> image = OpenWindowImage();
    if (!image)
        return false;
    g_fromMemory.emplace(FromMemory{.image = std::move(image), .read = std::move(read)});
    return true;
}

bool ShowsPicturesFromMemory()
{
    return g_fromMemory.has_value();
}

void SwapWindow()
{
    SettleXErrors();
    if (IsXWindowGone()) {
        g_fromMemory.reset();
    } else if (g_fromMemory) {
        FromMemory& shown = *g_fromMemory;
        const Size size = shown.read(shown.pixels);
        // Should the server stop sharing memory, the next picture goes through OpenGL's back buffer again.
        if (!shown.image->Show({shown.pixels, size}, CurrentSettings().widescreen, shown.exposed))
            g_fromMemory.reset();
        else
            shown.exposed = false;
    } else {
        SDL_GL_SwapWindow(g_window);
    }
    ++g_swaps;
}

uint32_t WindowSwaps()
{
    return g_swaps;
}

}  // namespace host
