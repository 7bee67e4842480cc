#pragma once

#include "engine/core/GRandom.h"
#include "engine/script/actions/Comparison.h"

#include <array>

/// Counts, for scripts, how often each of N numbered buttons is pressed between a Start and a Check.
/// A negative number does nothing and answers false.
template <int32_t N>
class ButtonPolls {
public:
    /// A number from N up stands for one of the first four buttons, at random. A poll that is running goes on.
    void Start(int32_t button)
    {
        if (button >= N)
            button = static_cast<int32_t>(GGetRandom(0, 3));
        if (button < 0 || m_polls[button].running)
            return;
        m_polls[button] = {.running = true};
        m_lastStarted = button;
    }

    /// Ends the poll and compares its count, which stays until the next Start. From N up: the poll started last.
    bool Check(int32_t button, GComparison mode, int32_t target)
    {
        if (button >= N)
            button = m_lastStarted;
        if (button < 0)
            return false;
        m_polls[button].running = false;
        return Compare(m_polls[button].presses, mode, target);
    }

    /// Asks `wasPressed(button)` about each poll that is running.
    template <class WasPressed>
    void Count(WasPressed wasPressed)
    {
        for (int32_t button = 0; button < N; ++button) {
            if (m_polls[button].running && wasPressed(button))
                ++m_polls[button].presses;
        }
    }

private:
    struct SButtonPoll {
        int32_t presses = 0;
        bool running = false;
    };

    std::array<SButtonPoll, N> m_polls;
    int32_t m_lastStarted = -1;
};
