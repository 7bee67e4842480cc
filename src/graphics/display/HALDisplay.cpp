/*
 * Sets up the console's video mode, command queue and frame buffers, then keeps drawing and
 * display in step. EndFrame queues a frame and puts its token and copy behind a break point.
 * BPCallback either releases the frame or leaves it waiting; the two retrace callbacks flip the
 * buffers and release a frame that waited. Each release wakes both the clean-up thread and a game
 * thread asleep in BeginFrame. The frame queue is shared between the game thread and the
 * callbacks, so the game thread masks interrupts around its tests and changes.
 */
#include "graphics/display/HALDisplay.h"

#include "graphics/display/hal/HangDiagnosis.h"
#include "host/graphics/GX.h"
#include "host/os/SC.h"
#include "host/video/VI.h"
#include "platform/core/ZRApp.h"
#include "platform/util/Align.h"

#include <utility>

namespace {

constexpr uint32_t kFifoSize = 256 << 10;
constexpr int32_t kCleanupPriority = 14;
constexpr size_t kMostFramesAhead = 2;
constexpr uint8_t kNoOperation = 0x00;
constexpr GXColor kFirstBackground{0, 0, 240, 0};

struct ModeChoices {
    const GXRenderModeObj& progressive;
    const GXRenderModeObj& antiAliased;
    const GXRenderModeObj& plain;
};

ModeChoices ModesOf(VITvFormat format)
{
    switch (format) {
    case VITvFormat::Pal:
        // Progressive and plain share one mode here, so a progressive setting merely overrides
        // anti-aliasing.
        return {GXPal528IntDf, GXPal524IntAa, GXPal528IntDf};
    case VITvFormat::Eurgb60:
        return {GXEurgb60Hz480ProgSoft, GXEurgb60Hz480IntAa, GXEurgb60Hz480IntDf};
    case VITvFormat::Mpal:
        return {GXMpal480ProgSoft, GXMpal480IntAa, GXMpal480IntDf};
    default:
        return {GXNtsc480ProgSoft, GXNtsc480IntAa, GXNtsc480IntDf};
    }
}

const GXRenderModeObj& ChooseMode(bool progressive, bool antiAliased)
{
    const ModeChoices modes = ModesOf(VIGetTvFormat());
    if (progressive)
        return modes.progressive;
    return antiAliased ? modes.antiAliased : modes.plain;
}

// The callbacks carry no object pointer, so they find the display through the application.
// ZRDisplay therefore stores its HALDisplay before calling Init, which installs them.
HALDisplay& TheBackEnd()
{
    return *g_App->display->GetHAL();
}

}  // namespace

bool HALDisplay::Init(uint32_t flags)
{
    // The console's setting and its cable decide on progressive scan, whatever the flags ask for.
    const bool progressive = SCGetProgressiveMode() && VIGetDTVStatus();
    m_flags = flags;
    m_mode = &ChooseMode(progressive, flags & kDisplayAntiAliased);
    // On failure m_running is still false, so a later Shutdown only frees whichever buffers were
    // obtained.
    if (!AllocateBuffers())
        return false;

    VIConfigure(m_mode);
    if (progressive) {
        VIFlush();
        VIWaitForRetrace();
        VIWaitForRetrace();
    }

    GXInit(m_fifoMemory.data(), kFifoSize);
    SetUpCopies();
    ShowFirstBuffer();
    SetGPHangMetric(true);
    StartPacing();
    VISetBlack(false);
    SetBackgroundColour(kFirstBackground);
    return true;
}

bool HALDisplay::AllocateBuffers()
{
    // Two bytes a pixel, with rows padded to 16 pixels: 640 by 480 takes 614400 bytes, and a width
    // of 610 is stored as 624.
    const size_t size = AlignUp<size_t>(m_mode->fbWidth, 16) * m_mode->xfbHeight * 2;
    m_bufferA = {g_App->mainHeap, size};
    m_bufferB = {g_App->mainHeap, size};
    m_fifoMemory = {g_App->mainHeap, kFifoSize};
    return m_bufferA && m_bufferB && m_fifoMemory;
}

void HALDisplay::SetUpCopies()
{
    const GXRenderModeObj& mode = *m_mode;
    GXSetViewport(0, 0, mode.fbWidth, mode.efbHeight, 0, 1);
    GXSetScissor(0, 0, mode.fbWidth, mode.efbHeight);

    GXSetDispCopySrc(0, 0, mode.fbWidth, mode.efbHeight);
    const uint32_t lines = GXSetDispCopyYScale(GXGetYScaleFactor(mode.efbHeight, mode.xfbHeight));
    GXSetDispCopyDst(mode.fbWidth, static_cast<uint16_t>(lines));
    GXSetCopyFilter(mode.antiAliased, true);
    GXSetDispCopyGamma(1.0f);

    // The anti-aliased format has no alpha channel, so alpha writes are enabled only for the other
    // one.
    GXSetPixelFmt(mode.antiAliased ? GXPixelFormat::RGB565Z16 : GXPixelFormat::RGBA6Z24);
    if (!mode.antiAliased)
        GXSetAlphaUpdate(true);
}

void HALDisplay::ShowFirstBuffer()
{
    m_displayedBuffer = m_bufferA.data();
    m_drawTarget = m_bufferB.data();
    GXCopyDisp(m_drawTarget, true);
    VISetNextFrameBuffer(m_displayedBuffer);
    VIFlush();
    VIWaitForRetrace();
    if (m_mode->scanMode == VIScanMode::DoubleStrike)
        VIWaitForRetrace();
}

void HALDisplay::StartPacing()
{
    // The thread is created before the callbacks are installed, since a release in a callback
    // hands it a frame to retire.
    OSCreateThread(&m_cleanupThread, CleanupThread, nullptr, kCleanupPriority);
    OSResumeThread(&m_cleanupThread);
    VISetPreRetraceCallback(VIPreCallback);
    VISetPostRetraceCallback(VIPostCallback);
    GXSetBreakPtCallback(BPCallback);
    m_running = true;
}

bool HALDisplay::Shutdown()
{
    // The exchange makes a second call skip the teardown. Callbacks, graphics work and the thread
    // must stop before the memory below is freed, because they use it.
    if (std::exchange(m_running, false)) {
        VISetPreRetraceCallback(nullptr);
        VISetPostRetraceCallback(nullptr);
        GXSetBreakPtCallback(nullptr);
        GXAbortFrame();
        OSCancelThread(&m_cleanupThread);
    }
    m_bufferA = {};
    m_bufferB = {};
    m_fifoMemory = {};
    return true;
}

bool HALDisplay::BeginFrame()
{
    SetFullViewport();
    GXInvalidateVtxCache();
    GXInvalidateTexAll();

    // The mask covers both the test and the sleep. Otherwise a release could fall between them,
    // and its wake-up would be lost.
    if (const OSInterruptMask mask; m_frameQueue.Length() >= kMostFramesAhead) {
        OSSleepThread(&m_waitingDoneRender);
        if (m_checkForHang)
            DiagnoseHang();
    }

    // Even an empty frame must not end where the last one's break point stood.
    GXWriteCommand8(kNoOperation);
    return true;
}

void HALDisplay::SetFullViewport() const
{
    if (m_mode->fieldRendering)
        GXSetViewportJitter(0, 0, m_mode->fbWidth, m_mode->efbHeight, 0, 1, VIGetNextField());
    else
        GXSetViewport(0, 0, m_mode->fbWidth, m_mode->efbHeight, 0, 1);
}

void HALDisplay::WaitForRetrace()
{
    VIWaitForRetrace();
}

bool HALDisplay::EndFrame()
{
    GXSetZMode(true, GXCompare::LessOrEqual, true);
    GXFlush();
    void* read = nullptr;
    void* end = nullptr;
    GXGetFifoPtrs(GXGetCPUFifo(), &read, &end);
    {
        const OSInterruptMask mask;
        // With an empty queue nothing else would arm the break point. With frames already queued,
        // it belongs to the oldest, and SetNextBreakPt moves it on to this one later.
        if (m_frameQueue.IsEmpty())
            GXEnableBreakPt(end);
        m_frameQueue.Enqueue({end, m_drawTarget});
    }

    // The token lies beyond the break point, so the graphics processor cannot reach it before the
    // frame is released.
    GXSetDrawSync(m_nextToken++);
    GXCopyDisp(m_drawTarget, true);
    GXFlush();
    m_drawTarget = OtherBuffer(m_drawTarget);
    return true;
}

void HALDisplay::BPCallback()
{
    HALDisplay& display = TheBackEnd();
    // Copying now would overwrite the picture being shown, so the frame stays at the front until
    // VIPostCallback releases it.
    if (display.m_frameQueue.Front().target == display.m_displayedBuffer)
        display.m_gpWaiting = true;
    else
        display.SetNextBreakPt();
}

void HALDisplay::SetNextBreakPt()
{
    // The frame enters the done queue before the wake-up, because the clean-up thread dequeues as
    // soon as it runs and an empty queue would stop the system.
    m_doneQueue.Enqueue(m_frameQueue.Dequeue());
    OSWakeupThread(&m_waitingDoneRender);
    if (m_frameQueue.IsEmpty())
        GXDisableBreakPt();
    else
        GXEnableBreakPt(m_frameQueue.Front().end);
}

void HALDisplay::VIPreCallback(uint32_t)
{
    HALDisplay& display = TheBackEnd();
    const uint16_t token = GXReadDrawSync();
    // The cast lets the count wrap: after 65535 the token expected is 0. An unchanged token means
    // no new frame, so the old buffer stays up for another retrace.
    if (token != static_cast<uint16_t>(display.m_lastToken + 1))
        return;
    display.m_lastToken = token;
    display.m_displayedBuffer = display.OtherBuffer(display.m_displayedBuffer);
    VISetNextFrameBuffer(display.m_displayedBuffer);
    VIFlush();
    display.m_flipped = true;
}

void HALDisplay::VIPostCallback(uint32_t)
{
    HALDisplay& display = TheBackEnd();
    // Both are needed: a frame is held, and the flip has taken its target off the screen. The
    // flags are cleared only here.
    if (!display.m_gpWaiting || !display.m_flipped)
        return;
    display.SetNextBreakPt();
    display.m_gpWaiting = false;
    display.m_flipped = false;
}

void HALDisplay::CleanupThread(void*)
{
    HALDisplay& display = TheBackEnd();
    // Each release wakes this more urgent thread before anything else runs, so a wake-up retires one frame.
    for (;;) {
        OSSleepThread(&display.m_waitingDoneRender);
        display.m_doneQueue.Dequeue();
    }
}

void* HALDisplay::OtherBuffer(const void* buffer) const
{
    return buffer == m_bufferA.data() ? m_bufferB.data() : m_bufferA.data();
}

bool HALDisplay::IsAspect16x9() const
{
    return SCGetAspectRatio() == SCAspectRatio::Wide && (m_flags & kDisplayWide);
}

void HALDisplay::SetBackgroundColour(GXColor colour)
{
    m_background = colour;
    GXSetCopyClear({colour.r, colour.g, colour.b, 0}, kGXFarthestDepth);
}

HeapArray<uint8_t> HALDisplay::AllocateFrameBufferCopyMem(int32_t width, int32_t height, uint32_t bytesPerPixel)
{
    constexpr size_t kTileSide = 4;
    // Both sides round up to 4 pixels: 30 by 10 at 4 bytes a pixel takes 32 * 12 * 4 = 1536 bytes.
    return {g_App->secondHeap, AlignUp<size_t>(width, kTileSide) * AlignUp<size_t>(height, kTileSide) * bytesPerPixel};
}

void HALDisplay::CopyFrameBufferToMemory(uint8_t* destination, const ZRDisplay::Rect& rect)
{
    const auto width = static_cast<uint16_t>(rect.width);
    const auto height = static_cast<uint16_t>(rect.height);
    GXSetTexCopySrc(static_cast<uint16_t>(rect.x), static_cast<uint16_t>(rect.y), width, height);
    GXSetTexCopyDst(width, height, GXTexFormat::RGBA8);
    // False leaves the frame buffer uncleared, so the picture is still there for EndFrame to copy
    // to the television.
    GXCopyTex(destination, false);
    GXPixModeSync();
    GXReadBackCopy(destination);
}
