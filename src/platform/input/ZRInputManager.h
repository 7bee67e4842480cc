#pragma once

#include "platform/input/ControllerAlerts.h"
#include "platform/input/ZRInput.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class HALInputMgr;
class Texture;

/// The one source of controller input. It keeps named focuses and fills only the current one, so a screen takes the
/// controllers from everyone else by making its focus current. It also raises the controller alerts.
class ZRInputManager {
public:
    static constexpr uint32_t kUseJoysticks = 1;  ///< A flag of Init.

    /// What the game wants of a pad, and what is wrong with it.
    struct Pad {
        bool active = false;  ///< It must have a Nunchuk.
        bool pointerRequired = false;
        bool pointerSampling = false;
        bool classicAllowed = false;  ///< Otherwise a Classic Controller that is attached later is ignored.

        bool extensionCheck = false;  ///< Its extension has changed, or is missing.
        bool tooFar = false;
        bool lowBattery = false;
        bool lowBatteryArmed = true;  ///< The player has not been warned lately.
    };

    ZRInputManager();
    ~ZRInputManager();

    bool Init(uint32_t flags = kUseJoysticks);

    /// Joins the alerts' thread and frees every focus, the deleted ones too.
    void Shutdown();

    /// Reads the pads into the current focus and runs the alerts. False, having done nothing, while input is off.
    /// With `noStartupCheck` a missing pad raises no alert, unless `startupCheckDone` is there to decide.
    bool Update(bool noStartupCheck = false);

    // Focuses. A name means the first focus that has it. These work before Init, and are harmless after Shutdown.

    ZRInput* CreateNewFocus(const char* name);

    /// Takes the focus off the list and stops the motors. It stays readable, and current if it was.
    bool DeleteFocus(const char* name);

    /// Clears the buttons of both the old focus and the new. After an unknown name no focus is current.
    bool SetFocus(const char* name);
    bool SetDefaultInput(const char* name);

    /// SetFocus for a while. The borrowers may finish in any order: one that has been borrowed from in its turn leaves
    /// the controllers where they are, and passes its debt on.
    void BorrowFocus(const char* name);
    void ReturnFocus(const char* name);

    /// The name of the current focus. These three may be null.
    const char* GetFocus() const { return m_current ? m_current->GetName() : nullptr; }
    ZRInput* GetCurrentInput() const { return m_current; }
    ZRInput* GetDefaultInput() const { return m_default; }

    // Pads

    /// The first `count` pads, at most four, raise an alert when they are lost.
    void SetNumberJoypadsInUse(uint32_t count);
    uint32_t GetNumberJoypadsInUse() const { return m_joypadsInUse; }

    bool IsControllerConnected(uint32_t pad) const;
    PadDevice GetDevice(uint32_t pad) const;

    /// Drops what was pressed and let go while nobody was reading, which the next Update would otherwise report.
    void ForgetPresses();

    /// The remote comes back when one of its buttons is pressed.
    void DisconnectPad(int32_t pad);

    /// A pad whose pointer is required raises an alert when it is too far from the screen.
    void SetRequiresPointer(uint32_t pad, bool on);
    void SetPointerSamplingOn(uint32_t pad, bool on);

    /// In pixels: where the pad points, or last did.
    void GetPointerXY(uint32_t pad, int32_t* x, int32_t* y);

    /// For a worker's dialogue, whose focus keeps the Home button from the Home Button screen: passes a press on.
    void ForwardHomePress();

    /// Null before Init and after Shutdown.
    HALInputMgr* GetHAL() const { return m_hal.get(); }

    // The alerts' popup. The setters do nothing until it exists.

    bool SetControllerPopupInfo(Texture* backdrop, Texture* cursor, const PopupSounds& sounds = {});
    void SetPopupTitleColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetPopupBodyColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetPopupUnselectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetPopupSelectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void SetPopupTitleFontScale(float x, float y, float z);
    void SetPopupFooterFontScale(float x, float y, float z);
    void SetPopupBodyFontScale(float x, float y, float z);
    void SetPopupOptionsFontScale(float x, float y, float z);
    void SetPopupFontWrapAdjust(float adjust);

    bool inputEnabled = true;
    bool pollAnalog = false;         ///< Whether the sticks' directions are followed.
    bool alertChecksEnabled = true;  ///< Whether an alert may start. Also tells the engine that start-up is not over.
    const bool* startupCheckDone = nullptr;  ///< The engine's flag; until it is set, a missing pad raises no alert.
    std::array<Pad, kPadCount> pads;
    ControllerAlerts alerts{*this};

private:
    using Focuses = std::vector<std::unique_ptr<ZRInput>>;

    Focuses::iterator Find(const char* name);
    void StopMotorsOf(const ZRInput& focus);

    std::unique_ptr<HALInputMgr> m_hal;
    Focuses m_focuses;
    Focuses m_deleted;
    ZRInput* m_default = nullptr;
    ZRInput* m_current = nullptr;
    uint32_t m_joypadsInUse = 1;
};
