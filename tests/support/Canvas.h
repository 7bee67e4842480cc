#pragma once

#include "host/graphics/GX.h"
#include "host/graphics/Picture.h"
#include "tests/support/TestHost.h"

#include <array>
#include <vector>

/// The host's graphics without any service on top, set up to draw vertex colours in the console's pixels: no culling,
/// no blending, depth compared as less or equal, and the frame cleared to transparent black.
class Canvas : public TestHost {
public:
    struct Quad {
        float x = 0, y = 0, width = 640, height = 480;
        GXColor color{255, 255, 255, 255};
        float depth = 0;                             ///< From 0, nearest, to 1.
        std::array<float, 4> texCoords{0, 0, 1, 1};  ///< Left, top, right, bottom.
        std::array<float, 3> normal{0, 0, 1};
    };

    explicit Canvas(host::Settings settings = {});

    /// Wound clockwise, in direct vertices of format 0. View space is x and y as given, and z = -depth.
    static void Draw(const Quad& quad);

    /// Makes stage 0 modulate by map 0, and loads a texture there, unfiltered.
    static void UseTexture(const void* texels, uint16_t width, uint16_t height, GXTexFormat format,
                           GXWrapMode wrap = GXWrapMode::Clamp);

    /// Ends the frame and reads it back.
    static host::Picture Finish();

    /// Ends the frame and reads the pixel in its middle.
    static GXColor FinishAtCentre() { return Finish().At(320, 240); }

    std::vector<uint8_t> fifo = std::vector<uint8_t>(64);
};

/// An RGBA8 texture of one colour. Both sides are multiples of 4.
std::vector<uint8_t> SolidTexels(GXColor color, int width = 4, int height = 4);

/// An unfiltered texture object.
GXTexObj MakeTexObj(const void* texels, uint16_t width, uint16_t height, GXTexFormat format,
                    GXWrapMode wrap = GXWrapMode::Clamp);
