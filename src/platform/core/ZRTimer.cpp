/*
 * Reads the clock through HALTimer and keeps named stopwatches in a vector, which Find searches
 * from the front for start, stop and remove.
 */
#include "platform/core/ZRTimer.h"

#include "platform/core/HALTimer.h"

#include <algorithm>

double ZRTimer::GetTime() const
{
    return HALTimer::Seconds();
}

uint32_t ZRTimer::GetTimeInMilliseconds() const
{
    return HALTimer::Milliseconds();
}

uint32_t ZRTimer::GetTimeInMicroseconds() const
{
    return HALTimer::Microseconds();
}

int32_t ZRTimer::TimerCreate(std::string_view name)
{
    m_stopwatches.push_back({.name = std::string(name)});
    // The index holds until an earlier stopwatch is removed, since erase moves the later ones down
    // by one.
    return static_cast<int32_t>(m_stopwatches.size()) - 1;
}

void ZRTimer::TimerStart(std::string_view name)
{
    if (const auto stopwatch = Find(name); stopwatch != m_stopwatches.end())
        stopwatch->start = GetTimeInMilliseconds();
}

void ZRTimer::TimerStop(std::string_view name)
{
    const auto stopwatch = Find(name);
    const uint32_t now = GetTimeInMilliseconds();
    // A start at 4294967000 and a stop at 200 means the clock has wrapped, so neither total nor
    // runs changes.
    if (stopwatch == m_stopwatches.end() || now < stopwatch->start)
        return;
    stopwatch->total += now - stopwatch->start;
    ++stopwatch->runs;
}

void ZRTimer::TimerRemove(std::string_view name)
{
    if (const auto stopwatch = Find(name); stopwatch != m_stopwatches.end())
        m_stopwatches.erase(stopwatch);
}

std::vector<ZRTimer::Stopwatch>::iterator ZRTimer::Find(std::string_view name)
{
    return std::ranges::find(m_stopwatches, name, &Stopwatch::name);
}
