#pragma once

// The audio DMA: plays one block of 96 interleaved 16-bit stereo pairs after another, at 32 kHz.

#include <cstdint>

/// Runs as an interrupt every 3 ms of the time base, with a sound device or without. The block that it leaves set is
/// the one that plays next.
using AIDCallback = void (*)();

/// Opens the sound device, unless the run is unattended. If there is none, says so and carries on in silence.
void AIInit();

/// Answers the callback before, which a new one may chain to.
AIDCallback AIRegisterDMACallback(AIDCallback callback);

void AIInitDMA(const void* block, uint32_t bytes);
const void* AIGetDMAStartAddr();

void AIStartDMA();
void AIStopDMA();
