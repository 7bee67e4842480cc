#pragma once

struct ZR_FP;

/// Set while the screen asks for the right disc; the reset button then restarts from the very beginning.
inline bool g_WrongDisc = false;

/// The screen that holds the game while the disc cannot be read. Main thread only, and never from an interrupt.
class ZRDiscError {
public:
    /// Runs frames of its own, with the sound paused, until the drive reads again; for at least one frame. The file's
    /// status chooses the message, and follows the drive. With a status that is no disc error it never returns.
    /// While the display is not running there is no screen, and this returns at once.
    void HandleError(ZR_FP& file);
};
