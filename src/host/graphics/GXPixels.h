#pragma once

// The frame buffer: where pixels land, how they combine with what is there, and the copies that take them out.
// Only a copy that asks for it clears the frame buffer.

#include "host/graphics/GXColor.h"
#include "host/graphics/GXTexture.h"

enum class GXCompare : uint8_t { Never, Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual, Always };

/// Subtract takes the source from the destination, whatever the factors.
enum class GXBlendMode : uint8_t { None = 0, Blend = 1, Logic = 2, Subtract = 3 };
enum class GXBlendFactor : uint8_t { Zero = 0, One = 1, SourceAlpha = 4, InverseSourceAlpha = 5 };
enum class GXLogicOp : uint8_t { NoOp = 5, InverseCopy = 12 };
enum class GXFogType : uint8_t { None = 0, Linear = 2 };
enum class GXPixelFormat : uint8_t { RGB8Z24 = 0, RGBA6Z24 = 1, RGB565Z16 = 2 };

constexpr uint32_t kGXFarthestDepth = 0xFFFFFF;

void GXSetViewport(float x, float y, float width, float height, float nearDepth, float farDepth);
/// Moves the viewport up by half a line in field 0.
void GXSetViewportJitter(float x, float y, float width, float height, float nearDepth, float farDepth, uint32_t field);
void GXSetScissor(uint32_t x, uint32_t y, uint32_t width, uint32_t height);

/// Depth is written only while it is also compared.
void GXSetZMode(bool compare, GXCompare function, bool update);
void GXSetBlendMode(GXBlendMode mode, GXBlendFactor source, GXBlendFactor destination,
                    GXLogicOp logic = GXLogicOp::NoOp);
void GXSetColorUpdate(bool update);
void GXSetAlphaUpdate(bool update);

/// Linear fog grows from `start` to `end`, which are distances in front of the eye.
void GXSetFog(GXFogType type, float start, float end, float nearZ, float farZ, GXColor color);

/// What a copy clears its rectangle to, whatever the update switches say.
void GXSetCopyClear(GXColor color, uint32_t depth);

void GXSetDispCopySrc(uint16_t x, uint16_t y, uint16_t width, uint16_t height);
float GXGetYScaleFactor(uint16_t efbHeight, uint16_t xfbHeight);
/// The number of lines that the source rectangle becomes.
uint32_t GXSetDispCopyYScale(float scale);

/// Finishes a frame. The host keeps the picture itself, not in `frameBuffer`, and shows it at once: the buffers take
/// their turns and set the pace, but no picture waits in line behind the player's input.
void GXCopyDisp(void* frameBuffer, bool clear);

void GXSetTexCopySrc(uint16_t x, uint16_t y, uint16_t width, uint16_t height);
/// The format is RGBA8 or CopyAlpha8.
void GXSetTexCopyDst(uint16_t width, uint16_t height, GXTexFormat format);

/// Copies for the texture objects that point at `texels`. The host keeps the image, at the window's resolution, and
/// only marks that memory; the copy lasts until the memory is written again.
void GXCopyTex(void* texels, bool clear);

/// Writes the copy that was made to `texels` out in full, for a program that reads the bytes itself. Slow.
void GXReadBackCopy(void* texels);

// These do nothing. The host's frame buffer always has 8-bit colour and alpha and 24-bit depth, its picture is scaled
// to the window and not filtered for a television, and its copies are always in order with its draws.
inline void GXSetPixelFmt(GXPixelFormat) {}
inline void GXSetDispCopyDst(uint16_t /*width*/, uint16_t /*lines*/) {}
inline void GXSetCopyFilter(bool /*antiAliased*/, bool /*verticalFilter*/) {}
inline void GXSetDispCopyGamma(float /*gamma*/) {}
inline void GXSetFogRangeAdj(bool /*on*/) {}
inline void GXPixModeSync() {}
