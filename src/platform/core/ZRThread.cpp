/*
 * Wraps a HALThread that Create makes and the destructor deletes. Start and WaitForObject do
 * nothing before Create, while yielding and exiting act on the calling thread and need no object.
 */
#include "platform/core/ZRThread.h"

#include "platform/core/HALThread.h"

ZRThread::~ZRThread()
{
    delete m_hal;
}

bool ZRThread::Create(Entry entry, CTHREAD_PRIORITY priority, void* argument)
{
    // A second Create drops the earlier thread object first.
    delete m_hal;
    m_hal = new HALThread;
    return m_hal->Create(entry, priority, argument);
}

void ZRThread::Start()
{
    if (m_hal)
        m_hal->Start();
}

void ZRThread::WaitForObject()
{
    if (m_hal)
        m_hal->Join();
}

void ZRThread::YieldTime(uint32_t count)
{
    ZRThread_Yield(count);
}

void ZRThread::ExitDelete()
{
    HALThread::Exit();
}

bool ZRThread::IsMainThread()
{
    return HALThread::IsMainThread();
}

void ZRThread_Yield(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        HALThread::Yield();
}
