#pragma once

#include <optional>

namespace host {

/// A hand that is played with two keys, one for its upper lane and one for its lower.
///
/// The game sees a swing in a jump of the acceleration from one frame to the next, and tells the lanes apart by the
/// hand's button as it stood the frame before. So a press takes two steps: the first sets the button, and the second
/// jumps. The way back to rest is too gentle to count as a swing at any frame rate.
class KeyedHand {
public:
    enum class Lane { Lower, Upper };

    void Press(Lane lane);
    void Release(Lane lane);

    /// Moves on by one frame.
    void Step();

    /// Whether the hand's button is down, given the state of the button's own key. A lane overrules that key from its
    /// first step until it has swung and has been let go.
    bool IsButtonDown(bool ownKeyDown) const { return m_lane ? *m_lane == Lane::Upper : ownKeyDown; }

    /// Along y, in g. At rest it is 0, which is what the game assumes before its first look.
    float Acceleration() const { return m_acceleration; }

private:
    std::optional<Lane> m_pressed;  ///< Since the last step.
    std::optional<Lane> m_lane;
    bool m_keyDown[2] = {};
    bool m_swingDue = false;
    float m_acceleration = 0.0f;
};

}  // namespace host
