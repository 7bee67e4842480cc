#pragma once

#include "platform/core/ZRSystem.h"

/// The console's side of the system service.
class HALSystem {
public:
    /// A Dutch console plays in English.
    Language ChooseLanguage();

    _Time GetSystemTime() const;
    [[noreturn]] void BootToBios();
    void Update();
};
