/*
 * Draws a decoded picture, given as one brightness plane and two colour planes of half its width
 * and height, as a single textured quad. The texture stages convert it to RGB on the graphics
 * processor, so the planes are used just as they were decoded. THPDrawPicture sets up the screen
 * and the stages, loads the planes, draws, and finally resets the stages.
 */
#include "platform/movie/thp/THPDraw.h"

#include "host/graphics/GX.h"
#include "host/mtx/Mtx.h"

namespace {

using Color = GXTevColorArg;
using Alpha = GXTevAlphaArg;

enum Map { kMapY, kMapU, kMapV };
constexpr int kShortVertices = 7;  // the vertex format with 16-bit positions and coordinates

void SetUpScreen(const GXRenderModeObj& mode)
{
    Mtx44 projection;
    // Top is 0 and bottom is the height, so one unit is one pixel and y grows downwards, as
    // THPRect expects.
    C_MTXOrtho(projection, 0.0f, mode.efbHeight, 0.0f, mode.fbWidth, 0.0f, -1.0f);
    Mtx identity;
    PSMTXIdentity(identity);

    GXSetPixelFmt(GXPixelFormat::RGB8Z24);
    GXSetProjection(projection, GXProjectionType::Orthographic);
    GXSetViewport(0.0f, 0.0f, mode.fbWidth, mode.efbHeight, 0.0f, 1.0f);
    GXSetScissor(0, 0, mode.fbWidth, mode.efbHeight);
    GXLoadPosMtxImm(identity, GXPosMtx::Matrix0);
    GXSetCurrentMtx(GXPosMtx::Matrix0);
    GXSetCullMode(GXCullMode::None);
    // The picture covers whatever is there and leaves the depth buffer as it was.
    GXSetZMode(true, GXCompare::Always, false);
    GXSetBlendMode(GXBlendMode::None, GXBlendFactor::One, GXBlendFactor::Zero);
    GXSetColorUpdate(true);
    GXSetAlphaUpdate(false);
    GXSetDispCopyGamma(1.0f);
}

/// Adds a colour difference, weighted by the stage's constant, to red and blue and takes it from green.
void SetChromaStage(int stage, Map map, Color base, Alpha greenBase, GXTevScale scale)
{
    GXSetTevOrder(stage, 1, map, GXChannel::None);
    GXSetTevKColorSel(stage, stage);
    GXSetTevKAlphaSel(stage, stage);
    GXSetTevColorIn(stage, Color::Zero, Color::Texture, Color::Constant, base);
    // Nothing is clamped yet: the differences can be negative, and have to stay so until the
    // brightness is added.
    GXSetTevColorOp(stage, GXTevOp::Add, scale, false);
    GXSetTevAlphaIn(stage, Alpha::Zero, Alpha::Texture, Alpha::Constant, greenBase);
    GXSetTevAlphaOp(stage, GXTevOp::Subtract, GXTevScale::One, false);
}

/// Red and blue are worked out in the colour, and green in the alpha, until the last stage puts them together.
void SetUpYuvToRgb()
{
    GXSetNumChans(0);
    // Both coordinates come from the same vertex attribute. Two are needed because GX scales a
    // coordinate by the size of its texture, and the colour planes are half the size of the
    // brightness plane.
    GXSetNumTexGens(2);
    for (const int coordinate : {0, 1})
        GXSetTexCoordGen2(coordinate, GXTexGenType::Matrix2x4, GXTexGenSource::TexCoord0, GXTexMtx::Identity);
    GXSetNumIndStages(0);
    GXSetNumTevStages(4);
    // Red gains 2 * (179/255 * V - 90), blue gains 2 * (226/255 * U - 114), and green gains 135 -
    // 88/255 * U - 182/255 * V. With U = V = 128 all three come to about 0, so a grey picture
    // stays grey.
    GXSetTevColorS10(GXTevRegister::Register0, {-90, 0, -114, 135});
    GXSetTevKColor(0, {0, 0, 226, 88});
    GXSetTevKColor(1, {179, 0, 0, 182});
    GXSetTevKColor(2, {255, 0, 255, 128});

    SetChromaStage(0, kMapU, Color::Register0, Alpha::Register0, GXTevScale::One);
    // A constant cannot weigh more than 1, but blue needs 2 * 226/255, about 1.77. Hence the
    // doubling, for which the red and blue offsets in Register0 are halved. Green is in the alpha,
    // which is not doubled.
    SetChromaStage(1, kMapV, Color::Previous, Alpha::Previous, GXTevScale::Two);

    GXSetTevOrder(2, 0, kMapY, GXChannel::None);
    GXSetTevColorIn(2, Color::Zero, Color::Texture, Color::One, Color::Previous);
    GXSetTevAlphaIn(2, Alpha::Texture, Alpha::Zero, Alpha::Zero, Alpha::Previous);

    GXSetTevOrder(3, kGXNone, kGXNone, GXChannel::None);
    GXSetTevKColorSel(3, 2);
    // The constant {255, 0, 255} picks per channel: red and blue take the previous colour, green
    // takes the previous alpha.
    GXSetTevColorIn(3, Color::PreviousAlpha, Color::Previous, Color::Constant, Color::Zero);
    GXSetTevAlphaIn(3, Alpha::Zero, Alpha::Zero, Alpha::Zero, Alpha::Zero);

    // Clamping starts with the stage that adds the brightness, because the last stage reads these
    // results through inputs that hold only 0 to 255.
    for (const int stage : {2, 3}) {
        GXSetTevColorOp(stage, GXTevOp::Add, GXTevScale::One, true);
        GXSetTevAlphaOp(stage, GXTevOp::Add, GXTevScale::One, true);
    }
}

void LoadPlane(const uint8_t* texels, uint32_t width, uint32_t height, Map map)
{
    GXTexObj texture;
    // An I8 texel appears in the alpha as well as in the colour, which is what lets green be
    // worked out there.
    GXInitTexObj(&texture, texels, width, height, GXTexFormat::I8, GXWrapMode::Clamp, GXWrapMode::Clamp, false);
    GXLoadTexObj(&texture, map);
}

void DrawQuad(const THPRect& rect)
{
    GXClearVtxDesc();
    GXSetVtxDesc(GXAttr::Position, GXAttrType::Direct);
    GXSetVtxDesc(GXAttr::TexCoord0, GXAttrType::Direct);
    GXSetVtxAttrFmt(kShortVertices, GXAttr::Position, GXCompCount::PositionXYZ, GXCompType::S16, 0);
    GXSetVtxAttrFmt(kShortVertices, GXAttr::TexCoord0, GXCompCount::TexCoordST, GXCompType::U16, 0);

    constexpr uint16_t kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    GXBegin(GXPrimitive::Quads, kShortVertices, 4);
    for (const auto& [s, t] : kCorners) {
        // The sum is unsigned, but the cast brings a negative position back: x = -40 is written as
        // -40, and the right edge of a 720-pixel picture as 680.
        GXWriteS16(static_cast<int16_t>(rect.x + s * rect.width));
        GXWriteS16(static_cast<int16_t>(rect.y + t * rect.height));
        GXWriteS16(0);
        GXWriteU16(s);
        GXWriteU16(t);
    }
}

// Resets the stages and the alpha writes only. The projection, viewport, scissor, culling, depth
// and blend settings stay as SetUpScreen left them.
void THPGXRestore()
{
    using enum GXComponent;
    GXSetAlphaUpdate(true);  // the shadow map is drawn in alpha
    GXSetNumTexGens(1);
    GXSetNumTevStages(1);
    GXSetTevOrder(0, 0, 0, GXChannel::None);
    GXSetTevOp(0, GXTevMode::Replace);
    GXSetTevSwapModeTable(0, Red, Green, Blue, Alpha);
    GXSetTevSwapModeTable(1, Red, Red, Red, Alpha);
    GXSetTevSwapModeTable(2, Green, Green, Green, Alpha);
    GXSetTevSwapModeTable(3, Blue, Blue, Blue, Alpha);
}

}  // namespace

void THPDrawPicture(const GXRenderModeObj& mode, const THPPlanes& planes, uint32_t width, uint32_t height,
                    const THPRect& rect)
{
    SetUpScreen(mode);
    SetUpYuvToRgb();
    LoadPlane(planes.y, width, height, kMapY);
    LoadPlane(planes.u, width / 2, height / 2, kMapU);
    LoadPlane(planes.v, width / 2, height / 2, kMapV);
    DrawQuad(rect);
    THPGXRestore();
}
