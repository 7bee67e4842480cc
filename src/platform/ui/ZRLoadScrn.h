#pragma once

#include <array>
#include <cstddef>

class Texture;
struct Sprite;

/// Keeps the picture alive while the program waits for the disc: a splash picture, and a small disc that spins.
class ZRLoadScrn {
public:
    /// Loads the pictures of the console's language. Without them the screen stays off.
    void Init();
    void Shutdown();

    /// Draws one whole frame, which takes two retraces. Nothing of it shows in other frames.
    void Update();

private:
    void Show(bool visible);

    Sprite* m_splash = nullptr;
    Sprite* m_disc = nullptr;
    std::array<Texture*, 4> m_discFrames{};
    size_t m_frame = 0;
};
