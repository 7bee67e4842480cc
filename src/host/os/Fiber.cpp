#include "host/os/Fiber.h"

#include <sys/mman.h>

#ifdef CORNERBEAT_SANITIZE
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace host {
namespace {

// An interrupt may enter the graphics driver on any thread's stack. Pages that are never touched cost nothing.
constexpr size_t kStackSize = 4 << 20;
constexpr size_t kGuardSize = 64 << 10;

Fiber* g_leaving = nullptr;
Fiber* volatile g_entering = nullptr;  // read again when getcontext returns for the second time

std::byte* MapStack()
{
    void* mapping = mmap(nullptr, kGuardSize + kStackSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED)
        return nullptr;
    mprotect(mapping, kGuardSize, PROT_NONE);
    return static_cast<std::byte*>(mapping);
}

/// A fiber is dropped in mid-call, which leaves the sanitizer's marks around its variables behind.
void ForgetFrames([[maybe_unused]] std::byte* stack)
{
#ifdef CORNERBEAT_SANITIZE
    __asan_unpoison_memory_region(stack, kStackSize);
#endif
}

}  // namespace

bool Fiber::Prepare(void (*entry)())
{
    Release();
    m_mapping = MapStack();
    if (!m_mapping)
        return false;

    m_entry = entry;
    m_stackBottom = m_mapping + kGuardSize;
    m_stackSize = kStackSize;
    m_sanitizerState = nullptr;
    getcontext(&m_context);
    m_context.uc_stack = {.ss_sp = m_mapping + kGuardSize, .ss_size = kStackSize};
    m_context.uc_link = nullptr;
    makecontext(&m_context, Begin, 0);
    return true;
}

void Fiber::Release()
{
    if (!m_mapping)
        return;
    ForgetFrames(m_mapping + kGuardSize);
    munmap(m_mapping, kGuardSize + kStackSize);
    m_mapping = nullptr;
}

// Not swapcontext: the sanitizer warns about that call even when it has been told of the switch.
void Fiber::SwitchTo(Fiber& next)
{
    g_leaving = this;
    g_entering = &next;
#ifdef CORNERBEAT_SANITIZE
    __sanitizer_start_switch_fiber(&m_sanitizerState, next.m_stackBottom, next.m_stackSize);
#endif
    getcontext(&m_context);
    if (g_entering != this)
        setcontext(&g_entering->m_context);
    FinishSwitch();
}

void Fiber::Begin()
{
    FinishSwitch();
    g_entering->m_entry();
}

void Fiber::FinishSwitch()
{
#ifdef CORNERBEAT_SANITIZE
    // This is also how the bounds of the process's own stack become known.
    __sanitizer_finish_switch_fiber(g_entering->m_sanitizerState, &g_leaving->m_stackBottom, &g_leaving->m_stackSize);
#endif
}

}  // namespace host
