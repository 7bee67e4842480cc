#pragma once

#include "host/os/Clock.h"
#include "host/pad/KPAD.h"
#include "host/pad/KeyedHand.h"

#include <array>
#include <optional>

namespace host {

// A set of controls is a mask of the driver's buttons and of these.
constexpr uint32_t kLaneLowerLeft = 0x10000;
constexpr uint32_t kLaneUpperLeft = 0x20000;
constexpr uint32_t kLaneLowerRight = 0x40000;
constexpr uint32_t kLaneUpperRight = 0x80000;

/// A control is down while any of these holds it.
enum class ControlSource { Keyboard, Mouse, Gamepad, GamepadAxis, Count };

/// One player's remote and Nunchuk: the machine's devices work it, and the console's libraries read it.
class Remote {
public:
    /// What a real remote measures. A keyed one keeps these as they are.
    struct Sensors {
        KPADVec3 acceleration;
        KPADVec3 nunchukAcceleration;
        KPADVec2 stick;
        float distance = 2.0f;
        uint8_t battery = 4;
    };

    /// What the console has asked of it.
    struct Mode {
        WPADDpdMode camera = WPADDpdMode::Off;
        WPADFormat format = WPADFormat::Core;
    };

    explicit Remote(int32_t channel = 0) : m_channel(channel) {}

    void Connect();

    /// Disconnects it until one of its controls is pressed.
    void Drop() { Disconnect(Link::Asleep); }

    /// Disconnects it until Connect.
    void Unplug() { Disconnect(Link::Unplugged); }

    bool IsConnected() const { return m_link == Link::Connected; }

    void SetExtension(WPADDevice extension);
    WPADDevice GetExtension() const { return m_extension; }

    void SetControls(ControlSource source, uint32_t controls, bool down);

    /// The buttons and the motion of the next frame.
    KPADStatus Sample();
    void ForgetPresses();

    void SetMotor(bool on);
    bool IsMotorOn() const { return m_motorOn; }

    /// Calls back as an interrupt, after everything that was reported before.
    void Report(WPADCallback callback, WPADResult result) const;

    /// Where each report also goes.
    struct Ring {
        WPADStatus* records = nullptr;
        uint32_t length = 0;
        uint32_t next = 0;
    };

    Sensors sensors;
    std::optional<KPADVec2> pointer;  ///< Empty while it is off the picture.
    Mode mode;
    Ring autoSampling;
    WPADCallback connectCallback = nullptr;
    WPADExtensionCallback extensionCallback = nullptr;
    WPADSamplingCallback samplingCallback = nullptr;

private:
    enum class Link { Asleep, Unplugged, Connected };

    void Disconnect(Link link);
    uint32_t ControlsDown() const;
    KPADButtons SampleButtons();
    void Keep(const KPADStatus& sample);

    int32_t m_channel;
    Link m_link = Link::Asleep;
    WPADDevice m_extension = WPADDevice::Nunchuk;
    bool m_motorOn = false;
    Ticks m_reportedAt = -1;  ///< When the latest report went into the ring.

    std::array<uint32_t, static_cast<size_t>(ControlSource::Count)> m_down{};
    uint32_t m_pressed = 0;  ///< Since the last sample.
    uint32_t m_sampled = 0;  ///< The buttons that were down in it.
    KeyedHand m_leftHand;
    KeyedHand m_rightHand;
};

/// That of player 0 to 3. The first is connected when a session begins.
Remote& GetRemote(int32_t channel);

}  // namespace host
