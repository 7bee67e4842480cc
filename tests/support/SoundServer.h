#pragma once

#include "tests/support/TempFolder.h"

/// A sound server of its own, which plays into nothing at the pace of the machine's clock, as a sound card keeps its
/// own. For the length of a scope it is the sound device of this process.
class SoundServer {
public:
    /// Throws if it cannot start.
    SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer();

    /// Stops the server as a busy machine may, so that it takes no samples until it is resumed.
    void Pause() const;
    void Resume() const;

private:
    const TempFolder m_folder;
    int m_process = 0;
};
