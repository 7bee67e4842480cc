#pragma once

#include "host/os/Clock.h"

namespace host {

/// One interrupt line of a device: a handler, and the time at which it is to run next.
///
/// An interrupt that is due is delivered on the running thread when that yields, waits, unmasks or polls, never inside
/// the call that raised it. Interrupts come one at a time, in the order of their times and then of their raising, and
/// a more urgent thread that one of them wakes runs before the next. A handler runs masked and must not wait; it may
/// raise its own line again. Nothing here allocates, and none of it is for other threads of the machine.
class Interrupt {
public:
    constexpr explicit Interrupt(void (*handler)()) : m_plainHandler(handler) {}
    constexpr Interrupt(void (*handler)(void*), void* context) : m_handler(handler), m_context(context) {}
    Interrupt(const Interrupt&) = delete;
    Interrupt& operator=(const Interrupt&) = delete;
    ~Interrupt() { Cancel(); }

    /// Each of these replaces the time of an interrupt that is still pending.
    void RaiseAt(Ticks time);
    void RaiseAfter(Ticks delay) { RaiseAt(Now() + delay); }
    void Raise() { RaiseAt(Now()); }

    void Cancel();
    bool IsPending() const { return m_pending; }

    /// The time it was last raised for. A periodic handler does not drift with `RaiseAt(DueTime() + period)`.
    Ticks DueTime() const { return m_dueTime; }

    /// For the processor: the pending interrupt that comes first, or null.
    static Interrupt* First();

    /// For the processor: takes the interrupt off the queue and calls its handler.
    void Deliver();

private:
    void (*m_plainHandler)() = nullptr;
    void (*m_handler)(void*) = nullptr;
    void* m_context = nullptr;
    Interrupt* m_next = nullptr;
    Ticks m_dueTime = 0;
    bool m_pending = false;
};

/// For a status call that the program may spin on: delivers the interrupts that are due. An occasional call costs no
/// time; a run of them with nothing happening in between waits for the next interrupt.
void Poll();

/// Blocks the calling thread for `duration`, while interrupts and the other threads run.
void Sleep(Ticks duration);

}  // namespace host
