#pragma once

#include "graphics/Color.h"
#include "platform/audio/ZRAudio.h"
#include "platform/storage/ZR_FP.h"

#include <optional>

/// One showing of the disc-error screen. For as long as it lives, the game's picture and sound are set aside.
class HALDiscError {
public:
    /// `error` follows the drive while the screen shows.
    explicit HALDiscError(FileStatus& error);
    HALDiscError(const HALDiscError&) = delete;
    HALDiscError& operator=(const HALDiscError&) = delete;
    ~HALDiscError();

    /// Runs frames until the drive reads again.
    void HandleError();

private:
    bool IsDriveError() const;
    void DrawMessage() const;
    bool DriveHasRecovered();

    FileStatus& m_error;
    Color m_background;
    bool m_wasPaused;
    bool m_wasInFrame;
    std::optional<AudioHold> m_audioHold;
};
