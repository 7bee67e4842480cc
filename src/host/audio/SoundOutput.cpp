#include "host/audio/SoundOutput.h"

#include "host/audio/ClockSteering.h"
#include "host/audio/Mixer.h"
#include "host/audio/Recorder.h"
#include "host/os/Clock.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace host {
namespace {

/// The DMA's blocks are made on the game's thread, which may be late by as much as it takes to draw a frame.
constexpr int64_t kDmaDelay = kSampleRate * 30 / 1000;
constexpr int64_t kDmaRingSamples = 4096;

/// What the device's thread and the game's share, under the mixer's lock.
struct DeviceState {
    uint32_t bufferSamples = 0;  ///< 0 without a device.
    int64_t position = 0;        ///< Of the next sample to be pulled.
    int64_t taken = 0;           ///< Samples pulled since the device was connected.
    ClockSteering steering;
    StereoSample dmaRing[kDmaRingSamples];  ///< By position; silent wherever nothing waits to be played.
} g_device;

StereoSample& DmaSampleAt(int64_t position)
{
    return g_device.dmaRing[position % kDmaRingSamples];
}

int16_t SaturatedSum(int16_t a, int16_t b)
{
    return static_cast<int16_t>(std::clamp(a + b, -32768, 32767));
}

}  // namespace

int64_t SoundPosition()
{
    constexpr int64_t common = std::gcd<int64_t>(kSampleRate, kTicksPerSecond);
    return Now() * (kSampleRate / common) / (kTicksPerSecond / common);
}

int64_t SoundLatency()
{
    return kAudioFrameSamples + g_device.bufferSamples;
}

Ticks SoundDeviceDelay()
{
    return static_cast<Ticks>(g_device.bufferSamples) * kTicksPerSecond / kSampleRate;
}

int64_t SoundDeviceSamplesTaken()
{
    const std::lock_guard guard(TheMixer().lock);
    return g_device.taken;
}

void MixAudioFrame(std::span<StereoSample> block)
{
    const std::lock_guard guard(TheMixer().lock);
    if (g_device.bufferSamples)
        std::fill(block.begin(), block.end(), StereoSample{});
    else
        TheMixer().Render(block, AudioFramePosition());
}

void PlayAudioFrame(std::span<const StereoSample> block)
{
    RecordSound(block, AudioFramePosition());
    if (!g_device.bufferSamples)
        return;

    const std::lock_guard guard(TheMixer().lock);
    int64_t position = AudioFramePosition() + kDmaDelay;
    for (const StereoSample& sample : block) {
        if (position >= g_device.position && position < g_device.position + kDmaRingSamples)
            DmaSampleAt(position) = sample;
        ++position;
    }
}

void ConnectSoundDevice(uint32_t bufferSamples)
{
    const std::lock_guard guard(TheMixer().lock);
    g_device = {.bufferSamples = bufferSamples, .position = SoundPosition()};
}

void DisconnectSoundDevice()
{
    if (std::exchange(g_device.bufferSamples, 0))
        SetClockRate(1.0);
}

void PullSound(std::span<StereoSample> out)
{
    const std::lock_guard guard(TheMixer().lock);
    const int64_t now = SoundPosition();
    const double lead = static_cast<double>(g_device.position - now) / kSampleRate;
    if (!g_device.steering.Follow(lead, static_cast<double>(out.size()) / kSampleRate))
        g_device.position = now;
    if (const double hold = g_device.steering.Hold(); hold > 0.0)
        HoldClock(SecondsToTicks(hold));
    else
        SetClockRate(g_device.steering.Rate());

    TheMixer().Render(out, g_device.position);
    g_device.taken += static_cast<int64_t>(out.size());
    for (StereoSample& sample : out) {
        const StereoSample dma = std::exchange(DmaSampleAt(g_device.position++), {});
        sample = {SaturatedSum(sample.left, dma.left), SaturatedSum(sample.right, dma.right)};
    }
}

}  // namespace host
