#pragma once

#include "graphics/Color.h"

#include <optional>

/// The brightness of the selected option of a popup. It swings between half and full, ever faster until it turns.
class SelectionPulse {
public:
    /// Counts the first swing from `now` seconds. Only the first call counts, and Advance makes it when none has.
    void Start(double now)
    {
        if (!m_lastTurn)
            m_lastTurn = now;
    }

    /// Takes one step, at `now` seconds, and gives `color` the new brightness.
    Color Advance(Color color, double now);

private:
    static constexpr float kDimmest = 50.0f;
    static constexpr float kBrightest = 99.0f;

    float m_intensity = kDimmest;
    float m_direction = 1.0f;
    std::optional<double> m_lastTurn;
};
