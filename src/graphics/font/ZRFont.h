#pragma once

#include "graphics/font/FontEntry.h"

#include <vector>

class HALFont;
class SpriteList;

/// Draws ISO 8859-1 text with bitmap fonts. Draw lays a text out, and Render turns the frame's texts into sprites.
///
/// The settings and measures are those of the current font. While there is none, setting does nothing, everything
/// measures 0 and nothing is drawn.
class ZRFont {
public:
    static constexpr uint32_t kSpriteClass = 0x8888;
    static constexpr size_t kMaxTextLength = 512;
    static constexpr int32_t kMaxLines = 8;  ///< That a layout is remembered for; more are still drawn.

    struct Extent {
        float width = 0.0f;
        float height = 0.0f;
    };
    struct StringExtent : Extent {
        float charWidth = 0.0f;  ///< A little under the average: the width over one more than the characters.
    };

    ZRFont();
    ~ZRFont();

    /// Makes the built-in font, and with it GetHAL, available.
    bool LoadDebugFont();
    bool Shutdown();

    /// Loads a ".fnt" file of "DATA_WII/FONTS", unless a font of that name is loaded. The capacities count a frame's
    /// characters, and one more for each text.
    bool Load(const char* device, const char* fontName, const char* fileName, uint32_t max2DQuads, uint32_t max3DQuads);
    bool UnloadAll();

    /// Null, with an index of -1, when no font has that name.
    _FontEntry* FindFont(std::string_view name, int32_t* index = nullptr) const;

    /// The font takes over the render targets of the one before, unless it is to keep its own. False, and nothing
    /// changes, when there is no such font.
    bool SetFont(std::string_view name, bool keepTargets = false);
    bool SetFont(const _FontEntry* font, bool keepTargets = false);
    _FontEntry* GetCurrentFont() const { return m_current; }

    /// Where the text goes.
    void SetSpriteList(SpriteList* list) { m_spriteList = list; }

    void SetFormatting(uint32_t flags) { Current().style.formatting = flags; }
    void SetWrapLen(float length) { Current().wrapLength = length; }
    void SetScale(float x, float y, float z) { Current().style.scale = {x, y, z}; }
    void SetPosition(float x, float y, float z) { Current().style.position = {x, y, z}; }
    void SetColor(Color color) { Current().style.color = color; }
    void SetColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { SetColor({r, g, b, a}); }
    void SetColor(uint32_t rgba) { SetColor(Color::FromPacked(rgba)); }
    void Set2DRenderTarget(_RenderTargetContext* target) { Current().layer2D.renderTarget = target; }
    void Set3DRenderTarget(_RenderTargetContext* target) { Current().layer3D.renderTarget = target; }

    _RenderTargetContext* Get2DRenderTarget() const { return Current().layer2D.renderTarget; }
    float GetWrapLen() const { return Current().wrapLength; }
    const Vector3& GetScale() const { return Current().style.scale; }

    /// A glyph's height and the step from line to line, at a scale of 1.
    float GetHeight() const { return Current().face.GetHeight(); }
    float GetYAdvance() const { return Current().face.GetLineAdvance(); }

    /// Lays a text out with its top at the position; what exceeds the font's capacity is left out. False when the text
    /// is too long, or the sprite list has no render target for it.
    bool Draw(std::string_view text);

    /// Sets the position first. False for an empty text.
    bool Draw(std::string_view text, float x, float y, float z);

    /// Replaces the text sprites with those of the texts drawn since the last call, or drops these texts when `draw`
    /// is false, and sorts the sprite list. False while no font is loaded.
    bool Render(bool draw);

    /// Measures at the font's own scale.
    float GetStringWidth(std::string_view text) const;
    StringExtent GetStringExtent(std::string_view text, float scaleX, float scaleY, bool stopAtNewline = false) const;

    /// Measures as many lines as there is room for, and tells how many that were. An empty line has no height.
    int32_t GetLineExtents(std::string_view text, std::span<Extent> lines, float scaleX, float scaleY) const;

    /// The latest text as it was laid out, wrapping included.
    int32_t GetLastLineCount() const { return m_lastLineCount; }
    Extent GetLastLineExtents(int32_t line) const;
    float GetLastY() const { return Current().lastY; }

    /// The widest line that the font has laid out in this frame.
    float GetWidestLine() const { return Current().widestLine; }

    /// The scale and colour of the built-in font's text. The colour is 0xRRGGBBAA, and its alpha has no effect.
    void DSetScale(float x, float y) { m_debugScale = {x, y}; }
    void DSetColor(uint32_t rgba) { m_debugColor = Color::FromPacked(rgba); }
    const Vector2& DGetScale() const { return m_debugScale; }
    Color DGetColor() const { return m_debugColor; }

    /// Prints at once with the built-in font: see HALFont::DPrintfXY. False before LoadDebugFont.
    bool DPrintfXY(std::string_view text, float column, float row);

    HALFont* GetHAL() const { return m_hal.get(); }

private:
    _FontEntry& Current() { return m_current ? *m_current : m_noFont; }
    const _FontEntry& Current() const { return m_current ? *m_current : m_noFont; }

    std::string_view Wrap(std::string_view text, std::span<char> buffer) const;
    float PlaceVertically(std::string_view text, const TextStyle& style, float viewportHeight) const;
    void Record(std::string_view text, const TextStyle& style, TextLayer& layer);

    std::vector<std::unique_ptr<_FontEntry>> m_fonts;
    _FontEntry* m_current = nullptr;
    _FontEntry m_noFont;
    SpriteList* m_spriteList = nullptr;

    std::array<Extent, kMaxLines> m_lastLines;
    int32_t m_lastLineCount = 0;

    Vector2 m_debugScale{1.0f, 1.0f};
    Color m_debugColor = Color::White;
    std::unique_ptr<HALFont> m_hal;
};
