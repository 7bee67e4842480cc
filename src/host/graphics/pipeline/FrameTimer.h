#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace host {

/// Learns, without waiting for the driver, when it has finished each frame that it was handed.
class FrameTimer {
public:
    FrameTimer();
    FrameTimer(const FrameTimer&) = delete;
    FrameTimer& operator=(const FrameTimer&) = delete;
    ~FrameTimer();

    /// The driver's clock, in seconds.
    static double Now();

    /// Marks the end of a frame that could begin at `start`, on the driver's clock.
    void EndFrame(double start);

    /// The longest that a frame which the driver has finished since the last call took, from its start. A frame that is
    /// still unfinished when its mark is needed again counts as taking until then.
    std::optional<double> Collect();

private:
    struct Mark {
        uint32_t query = 0;
        double start = 0;
        bool pending = false;
    };

    void Take(Mark& mark, double finished);

    std::array<Mark, 4> m_marks;
    size_t m_next = 0;
    std::optional<double> m_longest;
};

}  // namespace host
