#pragma once

#include "host/pad/KPAD.h"
#include "platform/input/ZRInput.h"

#include <array>
#include <optional>

class ZRInputManager;

/// The input manager's back end: follows the remotes as they come and go, and turns their samples into a focus's pads.
/// A pad is 0 to 3.
class HALInputMgr {
public:
    /// Starts with no answer of the driver to wait for.
    explicit HALInputMgr(ZRInputManager& input);

    bool Init(uint32_t flags);

    /// Leaves the callbacks to the driver: they find no back end, and do nothing.
    void Shutdown() {}

    /// For the Home Button screen, whose library installs its own while it runs. On this console there is nothing to
    /// turn off before: the library's callbacks simply take the place of these.
    void TurnOffCallbacks() {}
    void RestoreCallbacks();

    void Update(ZRInput& focus);
    void ForgetPresses() { KPADReset(); }

    /// These two change at interrupt time.
    PadDevice GetDevice(uint32_t pad) const { return m_remotes[pad].device; }
    bool IsConnected(uint32_t pad) const { return GetDevice(pad) != PadDevice::None; }

    /// The newest that has been read.
    KPADStatus& GetSample(uint32_t pad) { return m_remotes[pad].sample; }

    void GetAimingPointer(uint32_t pad, int32_t* x, int32_t* y);
    void SetDPDOn(uint32_t pad, bool on);

    /// In aiming mode the pointer allows for the sensor bar's height.
    void SetAimingModeOn(uint32_t pad, bool on);

    /// A remote has one motor, and either of these starts it, whatever the strength.
    void SetVibrationLeft(uint32_t pad, uint32_t strength);
    void SetVibrationRight(uint32_t pad, uint32_t strength) { SetVibrationLeft(pad, strength); }
    void StopVibration(uint32_t pad);

    /// A remote's motor needs nothing more each frame than being switched on.
    void UpdateVibrations(uint32_t /*pad*/) {}

    /// Has the active ones among the first `count` pads asked for their Nunchuk, if they lack it.
    void SetNumberJoypadsInUse(uint32_t count);
    void DisconnectPad(uint32_t pad);

    bool homeRequested = false;  ///< Home was pressed during a dialogue; the Home Button screen clears this.

    /// What the driver has told of the first remote and of syncing, for a debugger.
    struct Notes {
        std::array<WPADResult, 4> pointerSwitches{};  ///< The answers to the latest switches, the newest first.
        uint32_t samples = 0;
        std::array<bool, kPadCount> speakerReady{};  ///< Switched on and playing.
        int32_t syncResult = 0;
        int32_t simpleSyncResult = 0;
    };
    const Notes& GetNotes() const { return m_notes; }

private:
    struct Remote {
        PadDevice device = PadDevice::None;
        KPADStatus sample;
        KPADButtons buttons;           ///< Of this update, in the device's own layout.
        uint32_t stickDirections = 0;  ///< As ZRInput::Pad::stickEdges.
        int32_t pointerX = 0;
        int32_t pointerY = 0;
    };

    static void WiiPadConnectCallback(int32_t channel, WPADResult result);
    static void WiiPadExtensionCallback(int32_t channel, WPADDevice extension);
    static void WiiPadSamplingCallback(int32_t channel);
    static void WiiGetInfoControllerCallback(int32_t channel, WPADResult result);
    static void WiiPadSpeakerOnCallback(int32_t channel, WPADResult result);
    static void WiiPadSpeakerCallback(int32_t channel, WPADResult result);
    static void WiiSyncCallback(int32_t result, int32_t count);
    static void WiiSyncSmpCallback(int32_t result, int32_t count);
    static void WiiKPADDpdCallback(int32_t channel, WPADResult result);
    static void WiiKPADSamplingCallback(int32_t channel);

    void InitJoystick();
    void OnConnect(int32_t channel);
    void UseDevice(int32_t channel, PadDevice device);
    void UseSettingsOf(int32_t channel, PadDevice device) const;

    void GetJoypadData();
    void PollDevices();
    void FillPad(uint32_t pad, ZRInput::Pad& out);

    ZRInputManager& m_input;
    std::array<Remote, kPadCount> m_remotes;
    Notes m_notes;

    // The battery watch. What the driver answers is in the globals of the source file.
    uint32_t m_statusCounter = 0;
    std::optional<double> m_armedTime;
};
