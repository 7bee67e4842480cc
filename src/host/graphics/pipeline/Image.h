#pragma once

#include "host/graphics/GXColor.h"
#include "host/video/Window.h"

#include <span>
#include <vector>

namespace host {

/// An OpenGL texture of 8-bit RGBA whose first row is the top one.
class Image {
public:
    Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    /// Trades contents without copying them.
    void Swap(Image& other);

    /// Leaves the contents undefined.
    void Resize(Size size);

    /// Levels are given in order from 0, and the last one given is the last one sampled.
    void Upload(int level, Size size, std::span<const GXColor> pixels);

    /// Becomes a single texel.
    void Fill(GXColor color);

    /// Chooses whether sampling gives the alpha in all four components.
    void SampleAlphaOnly(bool alphaOnly);

    /// Level 0. Waits for the driver to finish drawing.
    std::vector<GXColor> Download() const;

    /// The same as words of 0xAARRGGBB, into `words`, and its size.
    Size Download(std::vector<uint32_t>& words) const;

    uint32_t Name() const { return m_name; }
    Size GetSize() const { return m_size; }

private:
    uint32_t m_name = 0;
    Size m_size;
};

}  // namespace host
