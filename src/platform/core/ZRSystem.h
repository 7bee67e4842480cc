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

    /// Acts on the reset and power buttons, and then does not return. Call once a frame, and in every long wait.
    void Update();

private:
    std::unique_ptr<HALSystem> m_hal;
    Language m_language = Language::English;
};
