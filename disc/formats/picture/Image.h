#pragma once

#include "graphics/Color.h"

#include <vector>

namespace disc {

/// A picture whose colours are not multiplied by their alpha.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = {0, 0, 0, 0});

    /// From rows of pixels, the top one first.
    Image(std::initializer_list<std::initializer_list<Color>> rows);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    Color& At(int x, int y) { return m_pixels[y * m_width + x]; }

    /// A place outside the picture reads as the nearest pixel inside.
    Color Sample(int x, int y) const;

    bool IsOpaque() const;

    /// The next mip level: each pixel is the average of four, which count by their alpha.
    Image Halved() const;

    /// Gives fully transparent pixels the colour of their visible neighbours, so that filtering leaves no dark rim.
    void BleedEdges();

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

}  // namespace disc
