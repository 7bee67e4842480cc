/*
 * Sets up a bare GX state for drawing in screen pixels, writes quads vertex by vertex and reads
 * the finished frame back. The constructor describes vertex format 0, and Draw has to send its
 * components in just that order and those types, or every value after the first mismatch is taken
 * for something else. A test draws its quads, after UseTexture if they are textured, and Finish
 * then ends the frame.
 */
#include "tests/support/Canvas.h"

#include <utility>

Canvas::Canvas(host::Settings settings) : TestHost(std::move(settings))
{
    // Takes x from 0..640 to -1..1 and y from 0..480 to 1..-1, so that y runs downwards. With z =
    // -depth the third row gives depth - 1: -1 for the nearest and 0 for the furthest.
    constexpr float kPixels[4][4] = {{2.0f / 640, 0, 0, -1}, {0, -2.0f / 480, 0, 1}, {0, 0, -1, -1}, {0, 0, 0, 1}};
    GXInit(fifo.data(), static_cast<uint32_t>(fifo.size()));
    GXSetProjection(kPixels, GXProjectionType::Orthographic);
    GXSetCullMode(GXCullMode::None);
    GXSetVtxAttrFmt(0, GXAttr::Position, GXCompCount::PositionXYZ, GXCompType::F32, 0);
    GXSetVtxAttrFmt(0, GXAttr::Normal, GXCompCount::NormalXYZ, GXCompType::F32, 0);
    GXSetVtxAttrFmt(0, GXAttr::Color0, GXCompCount::ColorRGBA, GXCompType::RGBA8, 0);
    GXSetVtxAttrFmt(0, GXAttr::TexCoord0, GXCompCount::TexCoordST, GXCompType::F32, 0);
}

void Canvas::Draw(const Quad& quad)
{
    for (const GXAttr attribute : {GXAttr::Position, GXAttr::Normal, GXAttr::Color0, GXAttr::TexCoord0})
        GXSetVtxDesc(attribute, GXAttrType::Direct);

    GXBegin(GXPrimitive::Quads, 0, 4);
    // Top left, top right, bottom right, bottom left. The two flags also choose the texture
    // coordinates below, so each corner of the quad gets the matching corner of the texture.
    for (const auto& [right, below] : {std::pair{false, false}, {true, false}, {true, true}, {false, true}}) {
        GXWriteF32(right ? quad.x + quad.width : quad.x);
        GXWriteF32(below ? quad.y + quad.height : quad.y);
        GXWriteF32(-quad.depth);
        for (const float component : quad.normal)
            GXWriteF32(component);
        for (const uint8_t component : {quad.color.r, quad.color.g, quad.color.b, quad.color.a})
            GXWriteU8(component);
        GXWriteF32(quad.texCoords[right ? 2 : 0]);
        GXWriteF32(quad.texCoords[below ? 3 : 1]);
    }
}

void Canvas::UseTexture(const void* texels, uint16_t width, uint16_t height, GXTexFormat format, GXWrapMode wrap)
{
    const GXTexObj object = MakeTexObj(texels, width, height, format, wrap);
    GXLoadTexObj(&object, 0);
    GXSetTevOrder(0, 0, 0, GXChannel::ColorAlpha0);
    GXSetTevOp(0, GXTevMode::Modulate);
}

host::Picture Canvas::Finish()
{
    // The copy is what ends the frame, so it has to come before the reading; `true` clears the
    // buffer for the next one.
    GXCopyDisp(nullptr, true);
    return host::ReadFinishedFrame();
}

std::vector<uint8_t> SolidTexels(GXColor color, int width, int height)
{
    std::vector<uint8_t> texels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < texels.size(); i += 2) {
        // RGBA8 is stored in tiles of 4 by 4 texels, 64 bytes each: 32 bytes of alpha and red
        // pairs, then 32 of green and blue. Byte 0 is thus alpha, 1 red, 32 green and 33 blue.
        const bool firstHalf = i % 64 < 32;
        texels[i] = firstHalf ? color.a : color.g;
        texels[i + 1] = firstHalf ? color.r : color.b;
    }
    return texels;
}

GXTexObj MakeTexObj(const void* texels, uint16_t width, uint16_t height, GXTexFormat format, GXWrapMode wrap)
{
    GXTexObj object;
    GXInitTexObj(&object, texels, width, height, format, wrap, wrap, false);
    GXInitTexObjLOD(&object, GXTexFilter::Nearest, GXTexFilter::Nearest, 0, 0);
    return object;
}
