#pragma once

// The console's video library: the television's mode and its retrace, 59.94 or 50 times a second.

#include "host/video/RenderModes.h"

/// Starts the retraces, with the picture black. Harmless when they already run.
void VIInit();

VITvFormat VIGetTvFormat();

/// Whether the cable reports a digital television.
bool VIGetDTVStatus();

/// These three take effect with the next VIFlush.
void VIConfigure(const GXRenderModeObj* mode);
void VISetNextFrameBuffer(void* frameBuffer);
void VISetBlack(bool black);
void VIFlush();

/// The buffer that the television is given from the next retrace on.
void* VIGetNextFrameBuffer();

/// Sleeps until the next retrace has run its callbacks.
void VIWaitForRetrace();
uint32_t VIGetRetraceCount();

/// 0 or 1, in turn.
uint32_t VIGetNextField();

/// Called at interrupt time, first the one and then the other. Setting one returns the callback that it replaces.
using VIRetraceCallback = void (*)(uint32_t retraceCount);
VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback callback);
VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback callback);

namespace host {

/// Whether the television has been told to show nothing.
bool IsPictureBlack();

// A finished picture goes out at once, and the next frame is made from the input of the next retrace: nothing waits
// between the input that a frame reads and the picture that shows it.

/// For the display copy.
void FinishPicture();

/// For the read that begins a frame's input: after a picture, waits for the next retrace, unless that has come already.
void AwaitFrameStart();

}  // namespace host
