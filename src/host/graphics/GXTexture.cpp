/*
 * Fills in texture and palette objects and hands them to the pipeline's texture store. The
 * initialisers only write fields of the object, so a change takes effect for drawing when
 * GXLoadTexObj is called with it. Initialise first, adjust wrapping, filters and levels next, then
 * load; an indexed texture needs its palette loaded before it.
 */
#include "host/graphics/GXTexture.h"

#include "host/graphics/pipeline/Pipeline.h"

#include <algorithm>

uint32_t GXGetTexBufferSize(uint16_t width, uint16_t height, GXTexFormat format, bool mipmapped, uint8_t levels)
{
    uint32_t size = host::TiledSize(width, height, format);
    // Each level halves both sides, but no side drops below 1, and the chain ends at 1 x 1 even if
    // more levels are asked for. A 4 x 4 RGB565 image with 5 levels counts 4 x 4, 2 x 2 and 1 x 1,
    // each a whole tile of 32 bytes: 96 in all.
    for (int level = 1; mipmapped && level < levels && (width > 1 || height > 1); ++level) {
        width = std::max<uint16_t>(width / 2, 1);
        height = std::max<uint16_t>(height / 2, 1);
        size += host::TiledSize(width, height, format);
    }
    return size;
}

void GXInitTexObj(GXTexObj* object, const void* texels, uint16_t width, uint16_t height, GXTexFormat format,
                  GXWrapMode wrapS, GXWrapMode wrapT, bool mipmapped)
{
    *object = {.width = width, .height = height, .format = format, .mipmapped = mipmapped};
    // The assignment above has put each field that it does not name back to its default, so the
    // texels and the wrapping have to be set after it.
    GXInitTexObjData(object, texels);
    GXInitTexObjWrapMode(object, wrapS, wrapT);
}

void GXInitTexObjCI(GXTexObj* object, const void* texels, uint16_t width, uint16_t height, GXWrapMode wrapS,
                    GXWrapMode wrapT, bool mipmapped)
{
    GXInitTexObj(object, texels, width, height, GXTexFormat::Index8, wrapS, wrapT, mipmapped);
}

void GXInitTexObjData(GXTexObj* object, const void* texels)
{
    object->texels = texels;
    // A new serial is taken even when the pointer is the same as before.
    object->serial = host::NextTextureSerial();
}

void GXInitTexObjWrapMode(GXTexObj* object, GXWrapMode wrapS, GXWrapMode wrapT)
{
    object->wrapS = wrapS;
    object->wrapT = wrapT;
}

void GXInitTexObjLOD(GXTexObj* object, GXTexFilter minFilter, GXTexFilter magFilter, float minLod, float maxLod)
{
    object->minFilter = minFilter;
    object->magFilter = magFilter;
    object->minLod = minLod;
    object->maxLod = maxLod;
}

void GXInitTexObjMinLOD(GXTexObj* object, float lod)
{
    object->minLod = lod;
}

void GXInitTexObjMaxLOD(GXTexObj* object, float lod)
{
    object->maxLod = lod;
}

void GXInitTlutObj(GXTlutObj* object, const void* entries, GXTlutFormat format, uint16_t count)
{
    *object = {entries, format, count};
}

void GXLoadTlut(const GXTlutObj* object)
{
    host::Pipeline::Get().Textures().LoadPalette(*object);
}

void GXLoadTexObj(const GXTexObj* object, int map)
{
    // The bound also turns away kGXNone, which is 255.
    if (map < host::kMaxMaps)
        host::Pipeline::Get().Textures().Load(*object, map);
}
