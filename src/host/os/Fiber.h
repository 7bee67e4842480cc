#pragma once

#include <ucontext.h>

#include <cstddef>

namespace host {

/// A stack and the registers that go with it. One that was never prepared stands for the process's own stack.
class Fiber {
public:
    /// Makes the next switch to this fiber call `entry`, which must not return. False if no stack can be had.
    bool Prepare(void (*entry)());

    /// Gives the stack back. The fiber must not be running.
    void Release();

    /// Leaves this fiber, the running one, for `next`. Comes back when another switches to this one.
    void SwitchTo(Fiber& next);

private:
    static void Begin();
    static void FinishSwitch();

    ucontext_t m_context{};
    void (*m_entry)() = nullptr;
    std::byte* m_mapping = nullptr;

    // What the sanitizer has to be told at each switch.
    const void* m_stackBottom = nullptr;
    size_t m_stackSize = 0;
    void* m_sanitizerState = nullptr;
};

}  // namespace host
