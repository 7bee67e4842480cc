#pragma once

#include <cstdint>

/// What a player can be seen to do. "Held" and "free" are about the button of the hand that swings.
enum class Gesture { NunchukHeld, NunchukFree, RemoteHeld, RemoteFree, Nunchuk, Remote, EitherHand };

/// The gestures that strike lanes 0 to 3.
inline constexpr Gesture kLaneGestures[] = {
    Gesture::NunchukFree,
    Gesture::RemoteFree,
    Gesture::NunchukHeld,
    Gesture::RemoteHeld,
};

/// Turns the accelerometer readings of one hand into swings.
class SwingDetector {
public:
    struct Acceleration {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    /// One step, with the acceleration in g and the state of the hand's button. Sideways motion does not swing.
    void Update(const Acceleration& reading, bool buttonHeld, float dt);

    /// The latest reading.
    const Acceleration& GetAcceleration() const { return m_reading; }

    bool HasSwung() const { return m_swung; }

    /// The button counts as it was one step before the swing.
    bool HasSwung(bool withButton) const { return m_swung && m_buttonAtSwing == withButton; }

private:
    bool m_swung = false;
    bool m_buttonAtSwing = false;
    bool m_buttonHeld = false;
    float m_coolDown = 0.0f;
    Acceleration m_reading;
};

/// The swings of both players, at most one a hand in each frame. Only a running rhythm game steps it, and what the
/// last step saw stays until the next.
class WiiControlData {
public:
    static constexpr int32_t kPlayers = 2;

    WiiControlData() { Init(); }

    /// Forgets every reading, and answers queries from now on.
    void Init();

    /// Until its first Init, the detector is not asked.
    bool IsEnabled() const { return m_enabled != 0; }

    /// Reads both of the player's hands. Call once a frame, before any query.
    void Update(int32_t player, float dt);

    /// Whether the latest Update saw this gesture. An unplugged hand never swings.
    bool IsTriggered(int32_t player, Gesture gesture) const;

private:
    SwingDetector m_remotes[kPlayers];
    SwingDetector m_nunchuks[kPlayers];
    int32_t m_enabled = 0;
};

inline WiiControlData gWiiControl;
