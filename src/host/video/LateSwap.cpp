/*
 * Keeps at most one swap pending on an interrupt, and runs it by hand when a new request or a wait
 * finds it still pending.
 */
#include "host/video/LateSwap.h"

#include "host/os/Interrupt.h"
#include "host/video/Window.h"

namespace host {
namespace {

Interrupt g_lateSwap(SwapWindow);

void SwapNow()
{
    // Without this the interrupt would still come and swap a second time.
    g_lateSwap.Cancel();
    SwapWindow();
}

}  // namespace

void SwapWindowAfter(Ticks delay)
{
    if (g_lateSwap.IsPending())
        SwapNow();
    if (delay <= 0)
        SwapWindow();
    else
        g_lateSwap.RaiseAfter(delay);
}

void AwaitLateSwap()
{
    if (!g_lateSwap.IsPending())
        return;
    if (const Ticks left = g_lateSwap.DueTime() - Now(); left > 0)
        Sleep(left);
    // The sleep delivers it, unless interrupts are masked here.
    if (g_lateSwap.IsPending())
        SwapNow();
}

bool IsLateSwapWaiting()
{
    return g_lateSwap.IsPending();
}

}  // namespace host
