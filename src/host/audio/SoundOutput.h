#pragma once

#include "host/audio/Sound.h"
#include "host/os/Clock.h"

#include <cstdint>
#include <span>

/// The way from the mixer and the audio DMA to the sound device.
///
/// A position counts the samples of the output, and is the time base in other units: the device steers the time base
/// so that the two stay together. With a device, the voices are mixed on its thread as it asks for them, so that they
/// play on while the game stalls, and the DMA adds only what its callbacks have mixed in, such as a movie's sound.
/// Without one, the voices are mixed into the DMA's blocks.
namespace host {

/// The position of this moment.
int64_t SoundPosition();

/// The position of the block that the running DMA callback is to provide.
int64_t AudioFramePosition();

/// How far ahead a change to a voice must be dated for the mixer to learn of it in time, in samples.
int64_t SoundLatency();

/// How much later a sound is heard with a device than without one, as far as the host knows: the device's buffer.
/// Whatever its driver holds beyond that is not reported. 0 without a device.
Ticks SoundDeviceDelay();

/// How many samples the device has taken since it was connected, whatever the time base did meanwhile. 0 without one.
int64_t SoundDeviceSamplesTaken();

/// Fills the block of the running DMA callback with the voices; with silence if a device mixes them.
void MixAudioFrame(std::span<StereoSample> block);

/// For the audio DMA: the block that plays from AudioFramePosition on.
void PlayAudioFrame(std::span<const StereoSample> block);

/// Announces a device that is going to pull `bufferSamples` at a time.
void ConnectSoundDevice(uint32_t bufferSamples);

/// The device must have stopped pulling.
void DisconnectSoundDevice();

/// For the device, on any thread: the next samples to play.
void PullSound(std::span<StereoSample> out);

}  // namespace host
