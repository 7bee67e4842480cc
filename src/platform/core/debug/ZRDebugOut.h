#pragma once

#include <cstdint>

/// Text in the debug font, for screens that cannot count on anything having been loaded.
class ZRDebugOut {
public:
    void Init();
    void Shutdown();

    /// The text has been drawn by the time it is printed, so there is nothing left to do here.
    void Update() {}

    void SetScale(float x, float y);

    /// Draws up to 511 characters, at a position in cells of the current scale.
    [[gnu::format(printf, 5, 6)]] void PrintfXY_HAL(int32_t x, int32_t y, uint32_t colour, const char* format, ...);
};
