/*
 * Turns each hand's accelerometer readings into swings and answers gesture queries from them. A
 * step compares the new reading with the one stored by the step before, so the threshold holds per
 * frame only if Update runs once a frame. Queries just read what that step left, and one swing can
 * match several gestures.
 */
#include "game/WiiControlData.h"

#include "game/GameButtons.h"
#include "platform/input/ZRInput.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSwingThreshold = 0.8f;  // change of acceleration in one frame, in g
constexpr float kHighestZ = 1.0f;        // in g; a hand that is being jerked upwards does not swing
constexpr float kSwingCoolDown = 0.23f;  // seconds; keeps the recoil from counting as a second swing

void ReadHand(SwingDetector& hand, uint32_t player, uint32_t sensor, HandButton button, float dt)
{
    const ZRInput& input = GetGameInput();
    const SwingDetector::Acceleration reading{.x = input.GetAccelerometerX(player, sensor),
                                              .y = input.GetAccelerometerY(player, sensor),
                                              .z = input.GetAccelerometerZ(player, sensor)};
    hand.Update(reading, GetPressedMult(player, button), dt);
}

}  // namespace

void SwingDetector::Update(const Acceleration& reading, bool buttonHeld, float dt)
{
    const auto [x, y, z] = reading;
    // Stopping at zero lets the test below compare with exactly 0. At 60 steps a second the 0.23 s
    // run out on the 14th step after a swing, which may swing again.
    if (m_coolDown > 0.0f)
        m_coolDown = std::max(m_coolDown - dt, 0.0f);

    // Going from y 0.1, z 0.2 to y 0.6, z 0.6 gives 0.5 + 0.4 = 0.9, enough for a swing.
    const float change = std::abs(y - m_reading.y) + std::abs(z - m_reading.z);
    m_swung = m_coolDown == 0.0f && change > kSwingThreshold && z <= kHighestZ && m_reading.z <= kHighestZ;
    if (m_swung) {
        // Must precede the store to m_buttonHeld below, or a press that arrives with the swing
        // would count.
        m_buttonAtSwing = m_buttonHeld;
        m_coolDown = kSwingCoolDown;
    }

    m_reading = reading;
    m_buttonHeld = buttonHeld;
}

void WiiControlData::Init()
{
    for (int32_t player = 0; player < kPlayers; ++player)
        m_remotes[player] = m_nunchuks[player] = {};
    m_enabled = 1;
}

void WiiControlData::Update(int32_t player, float dt)
{
    ReadHand(m_nunchuks[player], player, kNunchukSensor, HandButton::Nunchuk, dt);
    ReadHand(m_remotes[player], player, kRemoteSensor, HandButton::Remote, dt);
}

bool WiiControlData::IsTriggered(int32_t player, Gesture gesture) const
{
    const SwingDetector& nunchuk = m_nunchuks[player];
    const SwingDetector& remote = m_remotes[player];
    switch (gesture) {
    case Gesture::NunchukHeld:
        return nunchuk.HasSwung(true);
    case Gesture::NunchukFree:
        return nunchuk.HasSwung(false);
    case Gesture::RemoteHeld:
        return remote.HasSwung(true);
    case Gesture::RemoteFree:
        return remote.HasSwung(false);
    case Gesture::Nunchuk:
        return nunchuk.HasSwung();
    case Gesture::Remote:
        return remote.HasSwung();
    case Gesture::EitherHand:
        return nunchuk.HasSwung() || remote.HasSwung();
    }
    // Reached only by a value that is no enumerator.
    return false;
}
