/*
 * Owns a HALCritical behind a pointer; Init deletes any earlier one first, so calling it twice
 * leaks nothing.
 */
#include "platform/core/ZRCritical.h"

#include "platform/core/HALCritical.h"

void ZRCritical::Init()
{
    Shutdown();
    m_hal = new HALCritical;
}

void ZRCritical::Shutdown()
{
    delete m_hal;
    m_hal = nullptr;
}

void ZRCritical::Enter()
{
    m_hal->Enter();
}

void ZRCritical::Leave()
{
    m_hal->Leave();
}
