#pragma once

#include <array>
#include <cstddef>

/// Keeps the lengths of the last eight frames, for a debugger to look at.
class ZRProfiling {
public:
    /// The console's profiler has nothing to set up or tear down on this host.
    void Init() {}
    void Shutdown() {}

    void FPSInit();

    /// Call once a frame.
    void FPSUpdate();

    /// In seconds. A ring, so in no particular order.
    const std::array<double, 8>& GetFrameTimes() const { return m_frameTimes; }

    /// The timer's reading at FPSInit, in seconds.
    double GetStartTime() const { return m_startTime; }

private:
    double m_startTime = 0.0;
    std::array<double, 8> m_frameTimes{};
    size_t m_next = 0;
    double m_lastTime = 0.0;
};
