#pragma once

#include "platform/core/ZRSystem.h"

/// The console's side of the system service.
class HALSystem {
public:
    /// A Dutch console plays in English, but for the wrist-strap screen.
    Language ChooseLanguage();

    _Time GetSystemTime() const;
    [[noreturn]] void BootToBios();
    void ShowWristStrapScreen(Language language, bool withSecondPicture);
    void Update();

private:
    bool m_actuallyDutch = false;
    bool m_strapAcknowledged = false;
};
