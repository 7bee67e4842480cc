/*
 * Keeps pending interrupts in a list sorted by due time and linked through the objects themselves.
 */
#include "host/os/Interrupt.h"

namespace host {
namespace {

Interrupt* g_firstPending = nullptr;

}  // namespace

void Interrupt::RaiseAt(Ticks time)
{
    Cancel();
    Interrupt** link = &g_firstPending;
    // Passing equal times too keeps those in the order of their raising.
    while (*link && (*link)->m_dueTime <= time)
        link = &(*link)->m_next;
    m_next = *link;
    *link = this;
    m_dueTime = time;
    m_pending = true;
}

void Interrupt::Cancel()
{
    if (!m_pending)
        return;
    Interrupt** link = &g_firstPending;
    while (*link != this)
        link = &(*link)->m_next;
    *link = m_next;
    m_pending = false;
}

Interrupt* Interrupt::First()
{
    return g_firstPending;
}

void Interrupt::Deliver()
{
    // Unlinked first, so that the handler may raise it again.
    Cancel();
    if (m_plainHandler)
        m_plainHandler();
    else
        m_handler(m_context);
}

}  // namespace host
