#pragma once

#include "platform/input/Buttons.h"

#include <array>
#include <cstdint>

/// One input focus: the pads as its owner sees them. Only the current focus is told of any button.
///
/// A pad is 0 to 3. Any other number changes nothing and answers 0, except where a query says otherwise.
class ZRInput {
public:
    /// A pad in the latest update.
    struct Pad {
        bool connected = false;
        uint32_t held = 0;
        uint32_t edge = 0;
        uint32_t released = 0;
        uint32_t stickEdges = 0;  ///< A bit for each direction, from kStickUp on.
    };

    explicit ZRInput(const char* name);

    const char* GetName() const { return m_name; }

    /// Whether a button of `mask` is down, has just gone down or has just come up. `pad` may be a logical one, or
    /// kAnyPad, which also tells `outPad` who it was. The first two take kAnyButton.
    bool GetPressed(uint32_t pad, uint32_t mask, int32_t* outPad = nullptr);
    bool GetEdge(uint32_t pad, uint32_t mask, int32_t* outPad = nullptr);
    bool GetReleased(uint32_t pad, uint32_t mask, int32_t* outPad = nullptr);

    /// `pad` may be a logical one.
    bool IsControllerConnected(uint32_t pad) const;

    /// Whether a stick has just been pushed that way: true for one update.
    bool GetAnalogAsDigital(int32_t pad, int32_t direction) const;

    void ClearInputs(uint32_t pad);
    void ClearAllInputs();

    // This console has no mouse.
    int32_t GetMouseX(uint32_t /*pad*/) const { return 0; }
    int32_t GetMouseY(uint32_t /*pad*/) const { return 0; }
    bool IsMouseButtonEdge(uint32_t /*pad*/, uint32_t /*button*/) const { return false; }

    /// From the screen, in metres.
    float GetDistance(uint32_t pad) const;

    /// In g, or kNoAcceleration. Every focus sees these, current or not.
    float GetAccelerometerX(uint32_t pad, uint32_t sensor) const;
    float GetAccelerometerY(uint32_t pad, uint32_t sensor) const;
    float GetAccelerometerZ(uint32_t pad, uint32_t sensor) const;

    /// Remembered for the one pad, if it is one, but switches the motors of all.
    void EnableVibrations(uint32_t pad, bool on);
    bool AreVibrationsEnabled(uint32_t pad) const { return pad < kPadCount && m_rumbleEnabled[pad]; }

    void SetVibrationLeft(uint32_t pad, uint32_t strength);
    void SetVibrationRight(uint32_t pad, uint32_t strength);

    /// With 0 the rumble lasts until it is stopped.
    void SetVibrationTime(uint32_t pad, float seconds);

    /// The motor runs from the next update, and only while this focus is current.
    void StartVibration(uint32_t pad);
    void StopVibration(uint32_t pad);
    void StopAllVibrations();
    bool IsVibrating(uint32_t pad) const { return pad < kPadCount && m_rumbles[pad].vibrating; }

    /// Keeps the motors running, and ends the rumbles whose time is up.
    void UpdateVibrations();

private:
    friend class HALInputMgr;
    friend class ZRInputManager;

    struct Rumble {
        uint32_t leftStrength = 0;
        uint32_t rightStrength = 0;
        float duration = 0.0f;
        double startTime = 0.0;
        bool vibrating = false;
    };

    bool Query(uint32_t Pad::*buttons, uint32_t pad, uint32_t mask, int32_t* outPad);

    char m_name[32];
    ZRInput* m_lender = nullptr;  ///< While this focus has borrowed the controllers: who is to get them back.
    std::array<Pad, kPadCount> m_pads;
    std::array<Rumble, kPadCount> m_rumbles;
    std::array<bool, kPadCount> m_rumbleEnabled = {true, true, true, true};
};
