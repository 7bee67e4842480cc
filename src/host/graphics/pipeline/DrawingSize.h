#pragma once

#include "host/video/Window.h"

namespace host {

/// How many pixels the frames in a window are drawn with. A graphics card draws them at the picture's own size. A
/// software renderer that cannot finish a frame well within a field draws fewer lines, never fewer than the console's
/// 480, and the picture is stretched over its place in the window; once frames come easily again it draws more.
class DrawingSize {
public:
    explicit DrawingSize(bool adapts);

    bool Adapts() const { return m_adapts; }

    /// The size to draw a picture at that takes `picture` real pixels in the window.
    Size Choose(Size picture);

    /// How long the frame drawn at the latest choice took, from the moment that it could begin until the driver had
    /// finished it, in seconds.
    void Measured(double seconds);

private:
    bool m_adapts;
    int m_mostLines;  ///< What a picture of more lines is drawn with.
    int m_pictureLines = 0;
    int m_lines = 0;       ///< Of the latest choice.
    int m_unsettled = 0;   ///< Measures still to come of frames drawn before the latest change.
    int m_easyFrames = 0;  ///< In a row.
    int m_framesSinceGrowth;
    int m_patience;  ///< How many easy frames it takes to draw more lines.
};

}  // namespace host
