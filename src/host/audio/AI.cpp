/*
 * Plays audio blocks from an interrupt that renews itself: AIStartDMA raises the first one, and
 * OnBlockBoundary raises each next one, lets the callback choose a block and passes that on.
 * AIStopDMA breaks the chain but keeps the block and the callback.
 */
#include "host/audio/AI.h"

#include "host/Device.h"
#include "host/Settings.h"
#include "host/audio/SoundDevice.h"
#include "host/audio/SoundOutput.h"
#include "host/os/Interrupt.h"

#include <utility>

namespace {

constexpr host::Ticks kFrameTicks = host::kTicksPerSecond * host::kAudioFrameSamples / host::kSampleRate;

void OnBlockBoundary();

AIDCallback g_callback = nullptr;
std::span<const host::StereoSample> g_block;
int64_t g_framePosition = 0;
host::Interrupt g_interrupt(OnBlockBoundary);

void OnBlockBoundary()
{
    // Derived from the due time, so a late interrupt does not shift it: the third boundary gives
    // 288.
    g_framePosition = g_interrupt.DueTime() / kFrameTicks * host::kAudioFrameSamples;
    // Comes before the callback, so that AIStopDMA called there cancels this one.
    g_interrupt.RaiseAt(g_interrupt.DueTime() + kFrameTicks);
    if (g_callback)
        g_callback();
    host::PlayAudioFrame(g_block);
}

void Stop()
{
    AIStopDMA();
    g_callback = nullptr;
    g_block = {};
    host::CloseSoundDevice();
}

}  // namespace

int64_t host::AudioFramePosition()
{
    return g_framePosition;
}

void AIInit()
{
    host::Attach({.stop = Stop});
    if (!host::CurrentSettings().unattended)
        host::OpenSoundDevice();
}

AIDCallback AIRegisterDMACallback(AIDCallback callback)
{
    return std::exchange(g_callback, callback);
}

void AIInitDMA(const void* block, uint32_t bytes)
{
    g_block = {static_cast<const host::StereoSample*>(block), bytes / sizeof(host::StereoSample)};
}

const void* AIGetDMAStartAddr()
{
    return g_block.data();
}

void AIStartDMA()
{
    // Rounds up to a later multiple of the frame, even when now is exactly on one.
    if (!g_interrupt.IsPending())
        g_interrupt.RaiseAt((host::Now() / kFrameTicks + 1) * kFrameTicks);
}

void AIStopDMA()
{
    g_interrupt.Cancel();
}
