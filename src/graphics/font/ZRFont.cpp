/*
 * Keeps the loaded fonts and lays text out with the current one. Draw wraps and places a text,
 * measures its lines and records its characters as quads in the font's 2D or 3D layer. Render
 * later replaces the old text sprites with ones made from the layers of all fonts, and empties the
 * layers. A font has to be loaded and selected and a sprite list set before Draw accepts anything.
 */
#include "graphics/font/ZRFont.h"

#include "graphics/font/HALFont.h"
#include "graphics/font/TextSprites.h"
#include "graphics/render/RenderTargetContext.h"
#include "graphics/sprite/SpriteList.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/util/Report.h"
#include "platform/util/Saturate.h"
#include "platform/util/String.h"

#include <algorithm>

// Both are defined here because the header only declares HALFont, and destroying the unique_ptr
// needs the complete type.
ZRFont::ZRFont() = default;
ZRFont::~ZRFont() = default;

bool ZRFont::LoadDebugFont()
{
    // The built-in font keeps a reference to this object and reads its debug scale and colour, so
    // this object must stay at the same address.
    m_hal = std::make_unique<HALFont>(*this);
    return true;
}

bool ZRFont::Shutdown()
{
    // This comes before the list is forgotten, because unloading needs it to delete the text
    // sprites.
    UnloadAll();
    m_spriteList = nullptr;
    m_hal.reset();
    return true;
}

bool ZRFont::Load(const char* device, const char* fontName, const char* fileName, uint32_t max2DQuads,
                  uint32_t max3DQuads)
{
    auto font = std::make_unique<_FontEntry>();
    String::Copy(font->name, fontName);
    // The name is compared in the form in which an entry stores it. A font that is already loaded
    // counts as success, and its capacities stay as they were.
    if (FindFont(font->name))
        return true;

    const std::string name = WithExtension(fileName, "fnt");
    FileReader file = FileReader::IfListed(device, "DATA_WII/FONTS", name.c_str());
    if (!file || !font->face.Load(file, name.c_str()))
        return false;

    font->layer2D.quads = {g_App->mainHeap, max2DQuads};
    font->layer3D.quads = {g_App->mainHeap, max3DQuads};
    if (!font->layer2D.quads || !font->layer3D.quads) {
        Report("no room for the text of the font %s", font->name);
        return false;
    }
    // Only a complete font joins the list; on an earlier return the entry is freed. Since the
    // vector holds pointers, m_current stays valid when it grows.
    m_fonts.push_back(std::move(font));
    return true;
}

bool ZRFont::UnloadAll()
{
    // The text sprites point at the glyph pages.
    if (m_spriteList)
        m_spriteList->DeleteClass(kSpriteClass);
    // Cleared along with the entries, or it would point at a destroyed font. Current then falls
    // back to m_noFont.
    m_current = nullptr;
    m_fonts.clear();
    return true;
}

_FontEntry* ZRFont::FindFont(std::string_view name, int32_t* index) const
{
    const auto font = std::find_if(m_fonts.begin(), m_fonts.end(), [&](const auto& f) { return f->name == name; });
    const bool found = font != m_fonts.end();
    if (index)
        *index = found ? static_cast<int32_t>(font - m_fonts.begin()) : -1;
    return found ? font->get() : nullptr;
}

bool ZRFont::SetFont(std::string_view name, bool keepTargets)
{
    _FontEntry* font = FindFont(name);
    if (!font)
        return false;
    if (m_current && !keepTargets) {
        font->layer2D.renderTarget = m_current->layer2D.renderTarget;
        font->layer3D.renderTarget = m_current->layer3D.renderTarget;
    }
    m_current = font;
    return true;
}

bool ZRFont::SetFont(const _FontEntry* font, bool keepTargets)
{
    // The lookup goes by name, so an entry that is not in the list is not selected itself.
    return font && SetFont(font->name, keepTargets);
}

bool ZRFont::Draw(std::string_view text, float x, float y, float z)
{
    if (text.empty())
        return false;
    SetPosition(x, y, z);
    return Draw(text);
}

bool ZRFont::Draw(std::string_view text)
{
    // The length limit is also what keeps Wrap within its buffer.
    if (!m_current || !m_spriteList || text.size() > kMaxTextLength)
        return false;

    // A copy, so that the vertical placement below applies to this text only and leaves the font's
    // position alone.
    TextStyle style = m_current->style;
    const bool is3D = style.formatting & kText3D;
    const _RenderTargetContext* target = is3D ? m_spriteList->Get3DRenderTarget() : m_spriteList->Get2DRenderTarget();
    if (!target)
        return false;

    // Wrap adds at most one line feed per character, so 512 characters can grow to 1024 at most.
    char wrapped[2 * kMaxTextLength];
    if (style.formatting & kTextWrap)
        text = Wrap(text, wrapped);

    // Placement and measuring come after wrapping, so that they take the added lines into account.
    style.position.y = PlaceVertically(text, style, target->height);
    m_lastLineCount = GetLineExtents(text, m_lastLines, style.scale.x, style.scale.y);
    m_current->lastY = style.position.y;
    Record(text, style, is3D ? m_current->layer3D : m_current->layer2D);
    return true;
}

/// Breaks at the first space after each line's worth of characters of average width, so a line can come out longer than
/// the wrap length. The buffer needs room for twice the text.
std::string_view ZRFont::Wrap(std::string_view text, std::span<char> buffer) const
{
    const StringExtent extent = GetStringExtent(text, GetScale().x, GetScale().y);
    // A single line of 29 characters, 300 wide, has a charWidth of 300 / 30 = 10. With a wrap
    // length of 100 the interval is 10. A text that fits gets 0 and is returned as it is.
    const int32_t interval = extent.width > GetWrapLen() ? Saturate(GetWrapLen() / extent.charWidth) : 0;
    if (interval <= 0)
        return text;

    char* end = buffer.data();
    bool breakIsDue = false;
    for (int32_t index = 0; !text.empty(); ++index) {
        const char* source = text.data();
        const uint8_t character = TakeCharacter(text);
        end = std::copy(source, text.data(), end);

        // The count does not restart at a break. With an interval of 10, a break falls due at
        // index 10; if the next space is at 13, the following one is still due at 20. Index 0 is
        // excluded, as it would be a multiple of any interval.
        breakIsDue = breakIsDue || (index != 0 && index % interval == 0);
        if (breakIsDue && character == ' ') {
            *end++ = '\n';
            breakIsDue = false;
        }
    }
    return {buffer.data(), end};
}

float ZRFont::PlaceVertically(std::string_view text, const TextStyle& style, float viewportHeight) const
{
    const auto height = [&] { return GetStringExtent(text, style.scale.x, style.scale.y).height; };
    float y = style.position.y;
    // Top wins over bottom when both are set, and half down is added to either. With a viewport of
    // 480 and a text 40 high, bottom gives 440, and half down makes that 460.
    if (style.formatting & kTextScreenBottom)
        y = viewportHeight - height();
    if (style.formatting & kTextScreenTop)
        y = 0.0f;
    if (style.formatting & kTextHalfDown)
        y += height() * 0.5f;
    return y;
}

void ZRFont::Record(std::string_view text, const TextStyle& style, TextLayer& layer)
{
    // Characters leave one place free for the end mark. In an empty layer of 5 quads, four
    // characters are kept and the mark takes the fifth.
    const auto append = [&](uint8_t character, float lineWidth, size_t roomToLeave) {
        if (layer.quadCount + roomToLeave < layer.quads.size())
            layer.quads[layer.quadCount++] = {character, lineWidth, style};
    };

    while (!text.empty()) {
        std::string_view line = text;
        const float width = m_current->face.TakeLine(text).width * style.scale.x;
        // TakeLine has moved the text past one line, so cutting off what remains leaves just that
        // line.
        line.remove_suffix(text.size());
        m_current->widestLine = std::max(m_current->widestLine, width);

        while (!line.empty()) {
            // A character equal to the end mark is skipped, because it would split the text in two
            // when the sprites are made.
            if (const uint8_t character = TakeCharacter(line); character != TextQuad::kEndOfBlock)
                append(character, width, 1);
        }
    }
    append(TextQuad::kEndOfBlock, 0.0f, 0);
}

bool ZRFont::Render(bool draw)
{
    if (m_fonts.empty() || !m_spriteList)
        return !m_fonts.empty();

    // The sprites of the last call go first, or they would pile up beside the new ones.
    m_spriteList->DeleteClass(kSpriteClass);
    for (const auto& font : m_fonts) {
        if (draw) {
            AddTextSprites(*m_spriteList, font->face, font->layer3D, true);
            AddTextSprites(*m_spriteList, font->face, font->layer2D, false);
            font->widestLine = 0.0f;
        }
        // Emptied whether drawn or not, or the same texts would return in the next call and use up
        // the capacity.
        font->layer2D.quadCount = 0;
        font->layer3D.quadCount = 0;
    }
    m_spriteList->Sort();
    return true;
}

float ZRFont::GetStringWidth(std::string_view text) const
{
    return GetStringExtent(text, GetScale().x, GetScale().y).width;
}

ZRFont::StringExtent ZRFont::GetStringExtent(std::string_view text, float scaleX, float scaleY,
                                             bool stopAtNewline) const
{
    StringExtent extent;
    if (!m_current)
        return extent;

    // Starting at 1 keeps the division below from dividing by zero, even for an empty text.
    int32_t count = 1;
    for (float bottom = GetHeight(); !text.empty(); bottom += GetYAdvance()) {
        const FontFace::Line line = m_current->face.TakeLine(text);
        count += line.characterCount;
        extent.width = std::max(extent.width, line.width);
        // An empty line moves the bottom down but counts only if a line with content follows. With
        // a height of 20 and an advance of 24, "A\n\nB" measures 68, but "A\n" only 20.
        if (!line.isEmpty)
            extent.height = std::max(extent.height, bottom);
        if (stopAtNewline && line.endsInLineFeed) {
            --count;
            break;
        }
    }
    extent.width *= scaleX;
    extent.height *= scaleY;
    extent.charWidth = extent.width / static_cast<float>(count);
    return extent;
}

int32_t ZRFont::GetLineExtents(std::string_view text, std::span<Extent> lines, float scaleX, float scaleY) const
{
    // Clearing every entry keeps lines of an earlier, longer text from showing through
    // GetLastLineExtents.
    std::fill(lines.begin(), lines.end(), Extent{});
    int32_t count = 0;
    // The test comes from the line before, so an empty text counts as one line and "A\n" as two.
    for (bool more = m_current; more && count < std::ssize(lines); ++count) {
        const FontFace::Line line = m_current->face.TakeLine(text);
        lines[count] = {line.width * scaleX, line.isEmpty ? 0.0f : GetHeight() * scaleY};
        more = line.endsInLineFeed;
    }
    return count;
}

ZRFont::Extent ZRFont::GetLastLineExtents(int32_t line) const
{
    return line >= 0 && line < kMaxLines ? m_lastLines[line] : Extent{};
}

bool ZRFont::DPrintfXY(std::string_view text, float column, float row)
{
    return m_hal && m_hal->DPrintfXY(text, column, row);
}
