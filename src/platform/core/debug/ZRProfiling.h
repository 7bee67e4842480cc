#pragma once

#include <array>
#include <cstddef>

/// Keeps the lengths of the last eight frames, for a debugger to look at.
class ZRProfiling {
public:
    void FPSInit();

    /// Call once a frame.
    void FPSUpdate();

    /// In seconds. A ring, so in no particular order.
    const std::array<double, 8>& GetFrameTimes() const { return m_frameTimes; }

private:
    std::array<double, 8> m_frameTimes{};
    size_t m_next = 0;
    double m_lastTime = 0.0;
};
