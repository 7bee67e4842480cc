/*
 * Runs the retrace as an interrupt that arms itself again, and keeps the television's settings
 * twice: the setters change the written copy, and VIFlush makes it the one in force. Each retrace
 * raises the count, runs the callbacks and then wakes the sleeping threads. That count also paces
 * the frames, for a picture notes it when finished and the next frame's input waits until it has
 * moved on.
 */
#include "host/video/VI.h"

#include "host/Device.h"
#include "host/Settings.h"
#include "host/os/Interrupt.h"
#include "host/os/OSThread.h"

#include <optional>
#include <utility>

namespace {

/// The retraces that a stall of more than this has missed are dropped, not delivered in a rush.
constexpr host::Ticks kLongestCatchUp = host::kTicksPerSecond / 4;

struct Registers {
    VITvFormat format = VITvFormat::Ntsc;
    void* frameBuffer = nullptr;
    bool black = true;
};

struct Video {
    bool running = false;
    Registers written;
    Registers flushed;
    uint32_t retraceCount = 0;
    std::optional<uint32_t> pictureRetrace;  ///< The retrace count when the latest picture was finished.
    VIRetraceCallback preRetrace = nullptr;
    VIRetraceCallback postRetrace = nullptr;
};

void Retrace();

Video g_video;
OSThreadQueue g_waitingForRetrace;
host::Interrupt g_retraceInterrupt(Retrace);

/// A field of 1001 / 60000 s is a whole number of ticks and a half, so every other one is given the odd tick.
host::Ticks FieldLength()
{
    if (g_video.flushed.format == VITvFormat::Pal)
        return host::kTicksPerSecond / 50;
    // For a pair of fields of 2n + 1 ticks, an even count gives n and an odd one n + 1, so nothing
    // is lost over the pair.
    return (host::kTicksPerSecond * 1001 / 30000 + g_video.retraceCount % 2) / 2;
}

void Retrace()
{
    const uint32_t count = ++g_video.retraceCount;
    const bool stalled = host::Now() - g_retraceInterrupt.DueTime() > kLongestCatchUp;
    // Counting from the due time keeps lateness from adding up: 100 ms late still catches up, 300
    // ms late starts afresh from now. Armed before the callbacks, so that their running time does
    // not shift the next retrace.
    g_retraceInterrupt.RaiseAt((stalled ? host::Now() : g_retraceInterrupt.DueTime()) + FieldLength());

    if (g_video.preRetrace)
        g_video.preRetrace(count);
    if (g_video.postRetrace)
        g_video.postRetrace(count);
    host::AnnounceRetrace();
    OSWakeupThread(&g_waitingForRetrace);
}

void StopVideo()
{
    g_retraceInterrupt.Cancel();
    g_video = {};
}

}  // namespace

void VIInit()
{
    if (std::exchange(g_video.running, true))
        return;
    host::Attach({.stop = StopVideo});
    // Both copies, so that the first field has the right length before any VIFlush.
    g_video.written.format = g_video.flushed.format = VIGetTvFormat();
    g_retraceInterrupt.RaiseAfter(FieldLength());
}

VITvFormat VIGetTvFormat()
{
    switch (host::CurrentSettings().tv) {
    case host::TvStandard::Pal:
        return VITvFormat::Pal;
    case host::TvStandard::Pal60:
        return VITvFormat::Eurgb60;
    case host::TvStandard::Mpal:
        return VITvFormat::Mpal;
    default:
        return VITvFormat::Ntsc;
    }
}

bool VIGetDTVStatus()
{
    return host::CurrentSettings().tv == host::TvStandard::Ntsc;
}

void VIConfigure(const GXRenderModeObj* mode)
{
    VIInit();
    // Only the format is kept, so the mode need not outlive the call.
    g_video.written.format = mode->tvFormat;
}

void VISetNextFrameBuffer(void* frameBuffer)
{
    g_video.written.frameBuffer = frameBuffer;
}

void VISetBlack(bool black)
{
    g_video.written.black = black;
}

void VIFlush()
{
    g_video.flushed = g_video.written;
}

void* VIGetNextFrameBuffer()
{
    return g_video.flushed.frameBuffer;
}

void VIWaitForRetrace()
{
    VIInit();
    OSSleepThread(&g_waitingForRetrace);
}

uint32_t VIGetRetraceCount()
{
    return g_video.retraceCount;
}

uint32_t VIGetNextField()
{
    return (g_video.retraceCount + 1) % 2;
}

VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback callback)
{
    return std::exchange(g_video.preRetrace, callback);
}

VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback callback)
{
    return std::exchange(g_video.postRetrace, callback);
}

bool host::IsPictureBlack()
{
    return g_video.flushed.black;
}

void host::FinishPicture()
{
    g_video.pictureRetrace = g_video.retraceCount;
}

void host::AwaitFrameStart()
{
    // The exchange clears the note, so a second read in the same frame does not wait. Finished at
    // count 7, it sleeps while the count is 7 and goes on at 8; with no picture noted, the
    // comparison is false.
    if (std::exchange(g_video.pictureRetrace, std::nullopt) == g_video.retraceCount)
        VIWaitForRetrace();
}
