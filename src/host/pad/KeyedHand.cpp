#include "host/pad/KeyedHand.h"

#include <algorithm>
#include <utility>

namespace host {
namespace {

// In g a frame, on either side of the 0.8 that makes a swing.
constexpr float kJump = 1.5f;
constexpr float kReturn = 0.5f;

}  // namespace

void KeyedHand::Press(Lane lane)
{
    m_pressed = lane;
    m_keyDown[static_cast<int>(lane)] = true;
}

void KeyedHand::Release(Lane lane)
{
    m_keyDown[static_cast<int>(lane)] = false;
}

void KeyedHand::Step()
{
    const bool swings = std::exchange(m_swingDue, m_pressed.has_value());
    if (swings)
        m_acceleration += m_acceleration > 0.0f ? -kJump : kJump;
    else
        m_acceleration -= std::clamp(m_acceleration, -kReturn, kReturn);

    if (m_pressed)
        m_lane = std::exchange(m_pressed, std::nullopt);
    else if (m_lane && !swings && !m_keyDown[static_cast<int>(*m_lane)])
        m_lane.reset();
}

}  // namespace host
