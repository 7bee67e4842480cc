#include "disc/sample/art/GameFont.h"

#include "disc/sample/art/Canvas.h"

#include <cmath>
#include <stdexcept>

namespace disc {
namespace {

// The page is twice as fine as the units, for large windows. Its second level, at one texel to a unit, serves the small
// texts: filtering can halve that without losing strokes, and a third level would only blur them.
constexpr int kDensity = 2;
constexpr int kMipLevels = 2;
constexpr int kPageSize = 512;

/// Around the ink, so that a glyph's edge fades out within its own rectangle.
constexpr int kMargin = 1;

bool IsPrintable(int character)
{
    return (character >= 0x20 && character < 0x7F) || character >= 0xA0;
}

std::string ToUtf8(int character)
{
    constexpr int kNoBreakSpace = 0xA0;
    constexpr int kSoftHyphen = 0xAD;
    if (character == kNoBreakSpace)
        return " ";
    if (character == kSoftHyphen)
        return "-";
    if (character < 0x80)
        return {static_cast<char>(character)};
    return {static_cast<char>(0xC0 | character >> 6), static_cast<char>(0x80 | (character & 0x3F))};
}

/// Sets glyphs in rows.
class Page {
public:
    explicit Page(Weight weight) : m_lettering{kFontSize, weight} {}

    FontGlyph Add(const std::string& text)
    {
        const cairo_text_extents_t ink = m_canvas.Measure(text, m_lettering);
        const int advance = static_cast<int>(std::lround(ink.x_advance));
        if (ink.width == 0.0)
            return {.advanceAfter = advance};
        if (-ink.y_bearing > kFontBaseline || ink.y_bearing + ink.height > kFontHeight - kFontBaseline)
            throw std::logic_error(text + " is too tall for the font");

        // Advances are whole units. The glyph sits in the middle of its own, which halves the error on either side.
        const double shift = (advance - ink.x_advance) / 2;
        const int left = static_cast<int>(std::floor(ink.x_bearing + shift)) - kMargin;
        const int width = static_cast<int>(std::ceil(ink.x_bearing + shift + ink.width)) + kMargin - left;

        const Point at = Reserve(width);
        m_canvas.Text(text, {at.x - left + shift, at.y + kFontBaseline}, m_lettering).Fill(Color::White);

        const auto onPage = [](double units) { return static_cast<float>(units / kPageSize); };
        return {.s0 = onPage(at.x),
                .t0 = onPage(at.y),
                .s1 = onPage(at.x + width),
                .t1 = onPage(at.y + kFontHeight),
                .advanceBefore = left,
                .width = width,
                .advanceAfter = advance - left};
    }

    Image ToImage() const { return m_canvas.ToImage(); }

private:
    Point Reserve(int width)
    {
        if (m_next.x + width > kPageSize)
            m_next = {0.0, m_next.y + kFontHeight + kMargin};
        if (m_next.y + kFontHeight > kPageSize)
            throw std::logic_error("the font's page is full");
        const Point at = m_next;
        m_next.x += width;
        return at;
    }

    Lettering m_lettering;
    Canvas m_canvas{kPageSize, kPageSize, kDensity};
    Point m_next{0.0, 0.0};
};

}  // namespace

Font MakeGameFont(Weight weight)
{
    Font font{.height = kFontHeight, .lineAdvance = kFontLineAdvance};
    Page page(weight);
    for (int character = 0; character < 256; ++character) {
        if (IsPrintable(character))
            font.glyphs[static_cast<uint8_t>(character)] = page.Add(ToUtf8(character));
    }
    font.defaultGlyph = font.glyphs['?'];
    font.page = EncodeTexture("glyphs", page.ToImage(), TexelFormat::RGBA8, kMipLevels);
    return font;
}

}  // namespace disc
