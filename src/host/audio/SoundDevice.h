#pragma once

#include <cstdint>

/// The machine's sound device, which pulls its samples from the sound output.
namespace host {

/// 8 ms.
constexpr uint32_t kDeviceBufferSamples = 256;

/// Does nothing if it is open. Says on standard error if there is none.
void OpenSoundDevice();
void CloseSoundDevice();

}  // namespace host
