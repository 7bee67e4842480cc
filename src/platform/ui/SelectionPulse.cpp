/*
 * Works out a brightness from the time since the last turn and puts it into a colour, whose hue,
 * saturation and alpha it keeps.
 */
#include "platform/ui/SelectionPulse.h"

#include "platform/util/ColorHelper.h"
#include "platform/util/Saturate.h"

#include <algorithm>

Color SelectionPulse::Advance(Color color, double now)
{
    constexpr float kAcceleration = 0.125f * 50.0f;  // of the intensity's step, per second since the last turn

    Start(now);
    // A call 0.16 seconds after a turn moves the intensity by 0.16 * 6.25 = 1.
    m_intensity += static_cast<float>(now - *m_lastTurn) * kAcceleration * m_direction;
    if (m_intensity > kBrightest || m_intensity < kDimmest) {
        m_direction = m_intensity > kBrightest ? -1.0f : 1.0f;
        m_intensity = std::clamp(m_intensity, kDimmest, kBrightest);
        // Restarting the clock makes the steps small again after each turn.
        m_lastTurn = now;
    }

    float hue, saturation, value, r, g, b;
    ColorHelper::RGBtoHSV(color.r, color.g, color.b, &hue, &saturation, &value);
    ColorHelper::HSVtoRGB(&r, &g, &b, hue, saturation, m_intensity);
    return {Saturate<uint8_t>(r), Saturate<uint8_t>(g), Saturate<uint8_t>(b), color.a};
}
