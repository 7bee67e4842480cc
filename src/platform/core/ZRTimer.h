#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The program's clock, and stopwatches that are known by name. The clock never stops and never steps backwards.
class ZRTimer {
public:
    struct Stopwatch {
        std::string name;
        uint32_t start = 0;  ///< The clock at the last TimerStart, in milliseconds.
        uint32_t total = 0;  ///< The sum of the measured runs, in milliseconds.
        uint32_t runs = 0;
    };

    /// Seconds since the year 2000: keep them in a double, and only their differences in a float.
    double GetTime() const;
    double GetTimeInSeconds() const { return GetTime(); }

    /// These wrap, after about 50 days and 72 minutes.
    uint32_t GetTimeInMilliseconds() const;
    uint32_t GetTimeInMicroseconds() const;

    /// Adds a stopwatch, even under a name that is in use, and answers its index.
    int32_t TimerCreate(std::string_view name);

    /// Each acts on the first stopwatch of that name, if there is one. A run over which the clock wraps is dropped.
    void TimerStart(std::string_view name);
    void TimerStop(std::string_view name);
    void TimerRemove(std::string_view name);

    const std::vector<Stopwatch>& Stopwatches() const { return m_stopwatches; }

private:
    std::vector<Stopwatch>::iterator Find(std::string_view name);

    std::vector<Stopwatch> m_stopwatches;
};
