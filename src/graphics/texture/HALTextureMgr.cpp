/*
 * Reads a set's pixel and palette blocks, then walks its textures and entries in step to build
 * back ends over those blocks.
 */
#include "graphics/texture/HALTextureMgr.h"

#include "graphics/texture/TextureSet.h"
#include "platform/util/ByteReader.h"

bool HALTextureMgr::LoadTextureSet(FileReader& file, TextureSet& set, ByteReader& firstEntry)
{
    TextureBlocks& blocks = set.GetBlocks();
    // A block of size zero is not read, so without this it would keep its old data.
    blocks = {};
    if (!blocks.ReadOn(file, set.pixelBlockSize, set.paletteBlockSize))
        return false;

    for (int32_t i = 0; i < set.GetTextureCount() && firstEntry.Ok(); ++i) {
        Texture* texture = set.GetTexture(i);
        if (!texture)
            return false;
        // The result is dropped because a failure stays in `firstEntry`, which ends the loop.
        blocks.CreateBackEnd(*texture, TextureEntry::Read(firstEntry), firstEntry);
    }
    return true;
}

bool HALTextureMgr::UnloadTextureSet(TextureSet& set)
{
    set.GetBlocks() = {};
    return true;
}
