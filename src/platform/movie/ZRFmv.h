#pragma once

#include <memory>
#include <span>

class HALFmv;

constexpr const char* kMovieFolder = "DATA_WII/FMV";

/// Plays full-screen movies. While one plays, the frame calls Update in place of drawing the game.
class ZRFmv {
public:
    ZRFmv();
    ~ZRFmv();

    void Init();

    /// Silences the game's effects and streams, which it has to restart itself, and starts a file of kMovieFolder.
    /// Ignored while a movie plays. A cancellable movie ends at A or Plus on any pad.
    void Play(const char* device, const char* file, bool cancellable);

    void Update();

    /// Harmless when nothing plays. It has to come before the display and the audio shut down.
    void Stop();

    bool IsPlaying() const { return m_playing; }
    bool GetCancel() const;

    /// The name with this console's extension for movies.
    static void GetFilenameForSystem(const char* name, std::span<char> out);

private:
    std::unique_ptr<HALFmv> m_hal;
    bool m_playing = false;
};
