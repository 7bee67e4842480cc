/*
 * Times frames by the gaps between successive calls of FPSUpdate, which needs FPSInit to have set
 * the first reading.
 */
#include "platform/core/debug/ZRProfiling.h"

#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"

#include <utility>

void ZRProfiling::FPSInit()
{
    constexpr float kUsualFrameTime = 0.016f;
    m_frameTimes.fill(kUsualFrameTime);
    m_startTime = m_lastTime = g_App->timer->GetTime();
    m_next = 0;
}

void ZRProfiling::FPSUpdate()
{
    const double now = g_App->timer->GetTime();
    // The exchange returns the previous reading while storing this one.
    m_frameTimes[m_next] = now - std::exchange(m_lastTime, now);
    m_next = (m_next + 1) % m_frameTimes.size();
}
