#pragma once

#include "platform/core/Language.h"

#include <cstdint>
#include <memory>

class HALSystem;

/// The time of day.
struct _Time {
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint32_t milliseconds;
};

/// The console as a whole: its language, its calendar, and its reset and power buttons.
class ZRSystem {
public:
    ZRSystem();
    ~ZRSystem();

    /// Takes the language from the command line, or else from the console.
    void SetLanguage();
    Language GetLanguage() const { return m_language; }

    _Time GetSystemTime() const;

    /// Leaves the game for the console's menu.
    [[noreturn]] void BootToBios();

    /// This console needs none, so these only tell whether the device is mounted.
    bool LoadDrivers(const char* device) const;
    bool UnloadDrivers() const { return true; }

    /// Returns when the screen is over. It is left out after a reset of a game that has shown it.
    void ShowWristStrapScreen(bool withSecondPicture);

    /// Acts on the reset and power buttons, unless the save service is at work, and then does not return.
    /// Call once a frame, and in every long wait.
    void Update();

private:
    std::unique_ptr<HALSystem> m_hal;
    Language m_language = Language::English;
};
