/*
 * Turns the quads recorded in a text layer into sprites. AddTextSprites walks them in order with a
 * pen, which LineStart places at the beginning of each line, and AddGlyph makes the sprite for
 * each visible character. Line feeds and end marks add no sprite but decide where the pen goes
 * next.
 */
#include "graphics/font/TextSprites.h"

#include "graphics/font/ZRFont.h"
#include "graphics/render/RenderTargetContext.h"
#include "graphics/sprite/SpriteList.h"

#include <cmath>

namespace {

constexpr float kSlant = 10.0f;  // how far the top of a glyph leans, at a scale of 1

/// Where the line that starts with this quad begins.
float LineStart(const TextQuad& quad, float screenWidth)
{
    const uint32_t flags = quad.style.formatting;
    const float x = quad.style.position.x;
    if (flags & kTextScreenCentre)
        return std::floor((screenWidth - quad.lineWidth) * 0.5f);
    if (flags & kTextScreenLeft)
        return 0.0f;
    if (flags & kTextScreenRight)
        return std::floor(screenWidth - quad.lineWidth);
    if (flags & kTextCentre)
        return std::floor(x - quad.lineWidth * 0.5f);
    if (flags & kTextRight)
        return std::floor(x - quad.lineWidth);
    return x;
}

void AddGlyph(SpriteList& list, const FontFace& face, const Glyph& glyph, const TextStyle& style, const Vector2& at,
              uint32_t flags)
{
    // When the list has no sprite to give, the glyph is left out, but the caller's pen still moves
    // on.
    Sprite* sprite =
        list.Add("fnt", ZRFont::kSpriteClass, glyph.width * style.scale.x, face.GetHeight() * style.scale.y, flags);
    if (!sprite)
        return;

    sprite->SetTexture(face.GetPage());
    sprite->SetColorAll(style.color);
    sprite->SetPosition(at.x, at.y, style.position.z);

    Sprite::Corners& corners = sprite->corners;
    corners[Sprite::kTopLeft].texCoord = {glyph.s0, glyph.t0};
    corners[Sprite::kBottomLeft].texCoord = {glyph.s0, glyph.t1};
    corners[Sprite::kBottomRight].texCoord = {glyph.s1, glyph.t1};
    corners[Sprite::kTopRight].texCoord = {glyph.s1, glyph.t0};
    if (style.formatting & kTextSlanted) {
        // Only the top corners move, so the glyph leans to the right while its foot stays in
        // place.
        corners[Sprite::kTopLeft].position.x += kSlant * style.scale.x;
        corners[Sprite::kTopRight].position.x += kSlant * style.scale.x;
    }
}

}  // namespace

void AddTextSprites(SpriteList& list, const FontFace& face, const TextLayer& layer, bool is3D)
{
    const _RenderTargetContext* listTarget = is3D ? list.Get3DRenderTarget() : list.Get2DRenderTarget();
    const _RenderTargetContext* target = layer.renderTarget ? layer.renderTarget : listTarget;
    if (!target)
        return;

    Vector2 pen{};
    for (size_t i = 0; i < layer.quadCount; ++i) {
        const TextQuad& quad = layer.quads[i];
        const TextStyle& style = quad.style;
        // The first quad counts as following an end mark, so it sets up both pen coordinates like
        // any new text.
        const uint8_t previous = i == 0 ? TextQuad::kEndOfBlock : layer.quads[i - 1].character;

        // Only a font's first text in a frame is raised, and layouts are made to fit that.
        if (previous == TextQuad::kEndOfBlock)
            pen.y = style.position.y - (i == 0 ? face.GetFirstBlockOffset() : 0.0f);
        if (previous == TextQuad::kEndOfBlock || previous == '\n')
            pen.x = LineStart(quad, target->virtualWidth);

        if (quad.character == '\n') {
            // Only y moves here; the next quad sees the line feed before it and sets x from its
            // own line's width.
            pen.y += face.GetLineAdvance() * style.scale.y;
        } else if (quad.character != TextQuad::kEndOfBlock) {
            const Glyph& glyph = face.GetGlyph(quad.character);
            const float left = pen.x + glyph.advanceBefore * style.scale.x;
            AddGlyph(list, face, glyph, style, {is3D ? pen.x : left, pen.y}, is3D ? uint32_t{kSprite3D} : 0);
            // The pen moves by the two advances, not by the glyph's width.
            pen.x = left + glyph.advanceAfter * style.scale.x;
        }
    }
}
