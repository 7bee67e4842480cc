/*
 * Records the viewport, depth, blending, fog and copy settings in the shared g_drawState, and
 * starts the copies out of the frame buffer. The copy calls take no rectangle or format, so the
 * source and destination have to be set before them.
 */
#include "host/graphics/GXPixels.h"

#include "host/graphics/pipeline/Pipeline.h"
#include "host/video/VI.h"

#include <cmath>

using host::g_drawState;

namespace {

host::Area ToArea(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

void GXSetViewport(float x, float y, float width, float height, float nearDepth, float farDepth)
{
    g_drawState.raster.viewport = {x, y, width, height};
    g_drawState.raster.nearDepth = nearDepth;
    g_drawState.raster.farDepth = farDepth;
}

void GXSetViewportJitter(float x, float y, float width, float height, float nearDepth, float farDepth, uint32_t field)
{
    // Field 0 is moved up by half a pixel, so a y of 0 becomes -0.5; any other field is drawn
    // where it was asked for.
    GXSetViewport(x, field == 0 ? y - 0.5f : y, width, height, nearDepth, farDepth);
}

void GXSetScissor(uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    g_drawState.raster.scissor = ToArea(x, y, width, height);
}

void GXSetZMode(bool compare, GXCompare function, bool update)
{
    g_drawState.raster.depthCompare = compare;
    g_drawState.raster.depthFunction = function;
    g_drawState.raster.depthUpdate = update;
}

void GXSetBlendMode(GXBlendMode mode, GXBlendFactor source, GXBlendFactor destination, GXLogicOp logic)
{
    g_drawState.raster.blend = mode;
    g_drawState.raster.sourceFactor = source;
    g_drawState.raster.destinationFactor = destination;
    g_drawState.raster.logic = logic;
}

void GXSetColorUpdate(bool update)
{
    g_drawState.raster.colorUpdate = update;
}

void GXSetAlphaUpdate(bool update)
{
    g_drawState.raster.alphaUpdate = update;
}

void GXSetFog(GXFogType type, float start, float end, float, float, GXColor color)
{
    // Any type but Linear turns the fog off and leaves the last colour and range in place.
    g_drawState.recipe.fog = type == GXFogType::Linear;
    if (!g_drawState.recipe.fog)
        return;
    g_drawState.uniforms.fogColor = host::ToFloat4(color);
    // Holds the start and the reciprocal of the length: 100 to 300 gives 100 and 0.005. An empty
    // range gets 0 instead of an infinite scale.
    g_drawState.uniforms.fogRange = {start, end != start ? 1.0f / (end - start) : 0.0f};
}

void GXSetCopyClear(GXColor color, uint32_t depth)
{
    // Nothing is cleared here; the values are only remembered.
    g_drawState.copy.clear = {color, depth};
}

void GXSetDispCopySrc(uint16_t x, uint16_t y, uint16_t width, uint16_t height)
{
    g_drawState.copy.displaySource = ToArea(x, y, width, height);
    // Must come after the new source is stored, since the call is given no size of its own.
    host::Pipeline::Get().FitFrameBuffer();
}

float GXGetYScaleFactor(uint16_t efbHeight, uint16_t xfbHeight)
{
    return static_cast<float>(xfbHeight) / efbHeight;
}

uint32_t GXSetDispCopyYScale(float scale)
{
    // Needs the display source to be set. Rounding makes up for the factor's inexactness: 448
    // lines times 480 / 448 must come to 480, not 479. The scale itself is not kept.
    return static_cast<uint32_t>(std::lround(g_drawState.copy.displaySource.height * scale));
}

void GXCopyDisp(void*, bool clear)
{
    // The address is ignored, so the picture does not pass through the program's memory. The copy
    // has to be made before the picture is declared finished.
    host::Pipeline::Get().CopyToDisplay(clear);
    host::FinishPicture();
}

void GXSetTexCopySrc(uint16_t x, uint16_t y, uint16_t width, uint16_t height)
{
    g_drawState.copy.textureSource = ToArea(x, y, width, height);
}

void GXSetTexCopyDst(uint16_t width, uint16_t height, GXTexFormat format)
{
    g_drawState.copy.textureWidth = width;
    g_drawState.copy.textureHeight = height;
    g_drawState.copy.textureFormat = format;
}

void GXCopyTex(void* texels, bool clear)
{
    host::Pipeline::Get().CopyToTexture(texels, clear);
}

void GXReadBackCopy(void* texels)
{
    // The copy is named by its address alone, without a size or format.
    host::Pipeline::Get().Textures().ReadBackCopy(texels);
}
