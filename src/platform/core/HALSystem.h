#pragma once

#include "platform/core/ZRSystem.h"

#include <cstdint>

/// Set when the console is set to Dutch: the game then plays in English, but shows the Dutch wrist-strap pictures.
inline bool ActuallyDutchOrSpanish = false;

/// How many times a wrist-strap screen's second picture has run out its time since the console started.
inline int32_t wrist_ab_count = 0;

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
    bool m_strapAcknowledged = false;
};
