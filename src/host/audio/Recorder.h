#pragma once

#include "host/audio/Sound.h"

#include <cstdint>
#include <span>
#include <string_view>

/// Writes what the audio DMA plays to a WAV file, whose first sample is the moment at which the recording began.
namespace host {

/// Ends the recording before, if any. Fails the session if the file cannot be made or written.
/// Until the recording ends, an old file of that name stays as it was.
void StartRecording(std::string_view path);

/// Completes the file, or fails the session if it cannot be written whole. The end of the session does so too, and
/// then the process ends with status 1.
void StopRecording();

/// For the output: samples that play from `position` on. What lies between two calls is silence.
void RecordSound(std::span<const StereoSample> samples, int64_t position);

}  // namespace host
