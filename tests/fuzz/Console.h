#pragma once

#include "engine/core/SEngineTime.h"
#include "tests/support/TestGraphics.h"

#include <span>

namespace fuzz {

using Input = std::span<const uint8_t>;

/// The services and the engine, started once, on the small disc.
class Console : public TestGraphics {
public:
    static constexpr float kStep = 0.05f;

    static Console& Get();

    /// Loads "G_Start" and "World_small" with the assets of the scene "small".
    void StartGame();

    /// Frames as the application runs them, with a key pressed in each. Only their rendering lists are made.
    /// The console's own time is dear, since its threads poll: sound and the drive need more of it than the default.
    void Play(int frames, double consoleStep = 0.002);

    /// Draws the latest frame's lists.
    void Draw();

    /// Unloads whatever an input may have loaded. Fonts stay, as in the game.
    void Clear();

    /// Of both heaps.
    static int32_t BlocksInUse();

private:
    Console();
    ~Console();

    bool m_inGame = false;
    size_t m_frame = 0;
    SEngineTime m_now;
};

}  // namespace fuzz
