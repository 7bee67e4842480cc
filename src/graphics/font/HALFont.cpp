/*
 * Prints text at once through GX, one textured quad per character, without going through sprites.
 * DPrintfXY turns a column and a row into a position, calls SetupWiiFont, then WiiPuts, which
 * walks the text and has DrawGlyph send each quad. WiiPuts relies on the matrices, colour stage,
 * texture and vertex layout that SetupWiiFont left in the hardware, so the setup comes first and
 * has to be repeated once other drawing has changed them. Colour and scale are read from the font
 * service during each print.
 */
#include "graphics/font/HALFont.h"

#include "graphics/display/HALDisplay.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "graphics/texture/TextureEntry.h"
#include "host/graphics/GX.h"
#include "host/mtx/Mtx.h"
#include "host/video/VI.h"
#include "platform/core/ZRApp.h"
#include "platform/util/Saturate.h"

#include <cstdarg>
#include <cstdio>

namespace {

using Bitmap = WiiFontBitmap;

constexpr int kVertexFormat = 5;  // 16-bit positions, RGB colours, and texture coordinates in halves
constexpr Vector2 kMargin{16.0f, 30.0f};
constexpr Vector2 kCell{16.0f, 18.0f};
constexpr Vector2 kCellScale{0.6f, 0.8f};
constexpr float kEvenFieldShift = -0.667f;

/// Rows of cells by which every glyph is looked up lower in the bitmap. SetupWiiFont starts each print with none.
int fontShift = 0;

const GXRenderModeObj& RenderMode()
{
    return g_App->display->GetHAL()->GetRenderMode();
}

void SetUpMatrices(int32_t width, int32_t height)
{
    // In field rendering, only the top edge moves, by two thirds of a unit, and only when the next
    // field is 0. The top is 0 and the bottom is the height, so y grows downwards.
    const float top = RenderMode().fieldRendering && VIGetNextField() == 0 ? kEvenFieldShift : 0.0f;
    Mtx44 projection;
    C_MTXOrtho(projection, top, static_cast<float>(height), 0.0f, static_cast<float>(width), 0.0f, -100.0f);
    GXSetProjection(projection, GXProjectionType::Orthographic);

    Mtx matrix;
    PSMTXIdentity(matrix);
    GXLoadPosMtxImm(matrix, GXPosMtx::Matrix0);
    GXSetCurrentMtx(GXPosMtx::Matrix0);

    // Texture coordinates arrive in texels, and this matrix brings them to the range 0 to 1: texel
    // 8 of the 64 across becomes 0.125.
    PSMTXScale(matrix, 1.0f / Bitmap::kWidth, 1.0f / Bitmap::kHeight, 1.0f);
    GXLoadTexMtxImm(matrix, GXTexMtx::Matrix0, GXTexMtxType::Matrix2x4);
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(0, GXTexGenType::Matrix2x4, GXTexGenSource::TexCoord0, GXTexMtx::Matrix0);
}

/// The vertex's colour times the texture's, with the texture's alpha.
void SetUpColor()
{
    GXSetNumChans(1);
    // With lighting off, the channel passes the vertex colour through unchanged.
    GXSetChanCtrl(GXChannel::ColorAlpha0, false, GXColorSource::Vertex, GXColorSource::Vertex, 0, GXDiffuseFn::None,
                  GXAttnFn::None);

    using Alpha = GXTevAlphaArg;
    GXSetNumIndStages(0);
    GXSetNumTevStages(1);
    GXSetTevDirect(0);
    GXSetTevOrder(0, 0, 0, GXChannel::ColorAlpha0);
    GXSetTevOp(0, GXTevMode::Modulate);
    // This has to follow GXSetTevOp, which sets the alpha inputs as well and would multiply in the
    // vertex's alpha.
    GXSetTevAlphaIn(0, Alpha::Zero, Alpha::Zero, Alpha::Zero, Alpha::Texture);
}

void SetBlend(HALFont::Blend blend)
{
    // The logic operation ignores both blend factors and writes the inverse of the source colour.
    if (blend == HALFont::Blend::Invert)
        GXSetBlendMode(GXBlendMode::Logic, GXBlendFactor::Zero, GXBlendFactor::Zero, GXLogicOp::InverseCopy);
    else if (blend == HALFont::Blend::Alpha)
        GXSetBlendMode(GXBlendMode::Blend, GXBlendFactor::SourceAlpha, GXBlendFactor::InverseSourceAlpha);
    else
        GXSetBlendMode(GXBlendMode::Blend, GXBlendFactor::One, GXBlendFactor::Zero);
}

struct Box {
    int x, y, z, width, height;
};

// The character must be at least kFirstCharacter, or the cell turns negative; WiiPuts sees to
// that. For 'A', 65, the cell is 33, which is column 1 of row 4. With no shift, its texels run
// from 8 to 16 across and from 32 to 40 down.
void DrawGlyph(uint8_t character, const Box& box, Color color)
{
    constexpr struct {
        int right, down;
    } kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int cell = character - Bitmap::kFirstCharacter;
    const auto write = [](int value) { GXWriteS16(static_cast<int16_t>(value)); };

    // The hardware now expects exactly four vertices, each with position, colour and texture
    // coordinate in this order. Leaving out or adding a value would shift everything that follows
    // it.
    GXBegin(GXPrimitive::Quads, kVertexFormat, 4);
    for (const auto [right, down] : kCorners) {
        write(box.x + right * box.width);
        write(box.y + down * box.height);
        write(box.z);
        for (const uint8_t component : {color.r, color.g, color.b})
            GXWriteU8(component);
        // Doubled because the format counts in halves: texel 8 is written as 16.
        write((cell % Bitmap::kCellsPerRow + right) * Bitmap::kCellSize * 2);
        write((cell / Bitmap::kCellsPerRow + fontShift + down) * Bitmap::kCellSize * 2);
    }
}

}  // namespace

std::unique_ptr<Texture> HALFont::LoadFontTexture(FileReader& file, const TextureEntry& entry, ByteReader& header,
                                                  uint32_t pixelSize, uint32_t paletteSize, TextureBlocks& blocks)
{
    if (!blocks.ReadOn(file, pixelSize, paletteSize))
        return nullptr;
    return blocks.CreateTexture(entry, header);
}

void HALFont::UnloadFontTexture(TextureBlocks& blocks)
{
    blocks = {};
}

HALFont::HALFont(const ZRFont& service) : m_service(service)
{
    // The texture object refers to the texels rather than holding a copy, which works because they
    // are static.
    GXInitTexObj(&m_texture, Bitmap::kTexels.data(), Bitmap::kWidth, Bitmap::kHeight, GXTexFormat::I4,
                 GXWrapMode::Clamp, GXWrapMode::Clamp, false);
    GXInitTexObjLOD(&m_texture, GXTexFilter::Nearest, GXTexFilter::Nearest, 0.0f, 0.0f);
}

bool HALFont::DPrintfXY(std::string_view text, float column, float row)
{
    const Vector2& scale = m_service.DGetScale();
    const float x = kMargin.x + column * kCell.x * (kCellScale.x * scale.x);
    const float y = kMargin.y + row * kCell.y * (kCellScale.y * scale.y);

    // The display's own size makes one unit of the projection one pixel of the display.
    SetupWiiFont(Blend::Alpha, g_App->display->GetWidth(), g_App->display->GetHeight());
    WiiPuts(Saturate<int16_t>(x), Saturate<int16_t>(y), 0, text);
    // Only the blend mode is put back; the other state from the setup stays as it is.
    SetBlend(Blend::Replace);
    return true;
}

void HALFont::SetupWiiFont(Blend blend, int32_t width, int32_t height)
{
    fontShift = 0;
    SetUpMatrices(width, height);
    SetUpColor();
    SetBlend(blend);
    GXSetCullMode(GXCullMode::None);
    // Text passes the depth test whatever is behind it, and still writes its own depth.
    GXSetZMode(true, GXCompare::Always, true);
    GXLoadTexObj(&m_texture, 0);

    // Attributes left from earlier drawing would otherwise be expected in each vertex, which
    // DrawGlyph does not send.
    GXClearVtxDesc();
    for (const GXAttr attribute : {GXAttr::Position, GXAttr::Color0, GXAttr::TexCoord0})
        GXSetVtxDesc(attribute, GXAttrType::Direct);
}

void HALFont::WiiPuts(int16_t x, int16_t y, int16_t z, std::string_view text)
{
    const Vector2& scale = m_service.DGetScale();
    // Glyphs are twice as tall when the render mode is antialiased, and so are the steps between
    // lines.
    const int lines = RenderMode().antiAliased ? 2 : 1;
    // A scale of 2.5 gives glyphs 16 units wide, and one below 1 gives them no size at all.
    // DPrintfXY uses the full fraction for the starting point, so its columns and the glyphs'
    // widths differ.
    Box box{x, y, z, Bitmap::kCellSize * Saturate<int8_t>(scale.x),
            Bitmap::kCellSize * lines * Saturate<int8_t>(scale.y)};

    // The unsigned type keeps characters from 128 on above kFirstCharacter instead of making them
    // negative.
    for (const uint8_t character : text) {
        if (character >= Bitmap::kFirstCharacter) {
            DrawGlyph(character, box, m_service.DGetColor());
            box.x += box.width;
        } else if (character == '\n') {
            box.x = x;
            box.y += box.height;
        } else {
            return;
        }
    }
}

void HALFont::WiiPrintf(int16_t x, int16_t y, int16_t z, const char* format, ...)
{
    char text[260];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    WiiPuts(x, y, z, text);
}
