#pragma once

#include "graphics/Color.h"
#include "graphics/font/FontFace.h"
#include "platform/util/math/Vector.h"

struct _RenderTargetContext;

/// How a text is placed. Of the flags for its lines, the last of these that is set holds: Right, Centre, ScreenRight,
/// ScreenLeft, ScreenCentre.
enum TextFormatting : uint32_t {
    kTextCentre = 0x2,    ///< Each line is centred on the text's x.
    kTextHalfDown = 0x4,  ///< The text moves down by half its height.
    kTextScreenCentre = 0x8,
    kTextRight = 0x20,  ///< Each line ends at the text's x.
    kTextScreenRight = 0x40,
    kTextScreenLeft = 0x80,
    kTextScreenBottom = 0x100,
    kTextScreenTop = 0x200,
    kText3D = 0x400,
    kTextWrap = 0x800,
    kTextSlanted = 0x1000,
};

struct TextStyle {
    Vector3 position{};
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Color color = Color::White;
    uint32_t formatting = 0;
};

/// A character that waits to become a sprite. A line feed ends a line, and kEndOfBlock one text.
struct TextQuad {
    static constexpr uint8_t kEndOfBlock = '\r';

    uint8_t character;
    float lineWidth;
    TextStyle style;  ///< The position is the whole text's.
};

/// The text of one frame that goes into one render target.
struct TextLayer {
    _RenderTargetContext* renderTarget = nullptr;  ///< Whose width the lines are placed in.
    HeapArray<TextQuad> quads;
    size_t quadCount = 0;
};

/// A loaded font, with its own settings and the text that was drawn with it in this frame.
struct _FontEntry {
    char name[32] = {};
    FontFace face;
    TextStyle style;
    float wrapLength = 0.0f;
    TextLayer layer2D;
    TextLayer layer3D;
    float widestLine = 0.0f;  ///< Of this frame.
    float lastY = 0.0f;       ///< Where the latest text went.
};
