#pragma once

#include "host/graphics/GXColor.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<GXColor> pixels;  ///< Row by row from the top.

    GXColor At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

/// What the latest GXCopyDisp took, with the frame buffer's alpha. Slow: it waits for the driver.
Picture ReadFinishedFrame();

/// Writes the colours without their alpha. False if the file cannot be written, which leaves an old one as it was.
bool WritePng(const Picture& picture, const std::string& path);

/// The script's "shot": writes what the television shows to a PNG file, or fails the session.
void TakeShot(std::string_view path);

}  // namespace host
