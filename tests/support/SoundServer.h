#pragma once

#include "tests/support/TempFolder.h"

#include <cstdint>

/// A sound server of its own, which plays into nothing at the pace of the machine's clock, as a sound card keeps its
/// own. For the length of a scope it is the sound device of this process.
class SoundServer {
public:
    /// One whose device plays at `rate`, in samples a second. Throws if it cannot start.
    explicit SoundServer(uint32_t rate = 32000);
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;
    ~SoundServer();

    /// Stops the server as a busy machine may, so that it takes no samples until it is resumed.
    void Pause() const;
    void Resume() const;

    int Process() const { return m_process; }

private:
    const TempFolder m_folder;
    int m_process = 0;
};
