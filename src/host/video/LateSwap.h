#pragma once

#include "host/os/Clock.h"

/// Shows a finished picture some time after the retrace that takes it up, for the sound of its frame comes out of a
/// real device that much later than the retrace's time.
namespace host {

/// Swaps the window `delay` from now, at once if that is not after now. A swap that is still waiting goes first.
void SwapWindowAfter(Ticks delay);

/// Waits for the swap that is waiting, so that the back buffer may be drawn into again. Nothing if none is waiting.
void AwaitLateSwap();

/// Whether a swap is waiting for its time.
bool IsLateSwapWaiting();

}  // namespace host
