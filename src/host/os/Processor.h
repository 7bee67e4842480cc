#pragma once

/// What a session asks of the processor. Its threads are fibers, all on the process's first thread.
namespace host {

/// Ends the calling thread, unless it is the main one, and calls `escape` on the main thread's stack, whatever that
/// thread was waiting for. `escape` must not return.
[[noreturn]] void EscapeToMainThread(void (*escape)());

/// Ends every thread but the main one, which is the caller, and cancels every interrupt.
void StopProcessor();

}  // namespace host
