/*
 * Loads a texture-set file in two passes over its entries. The first describes a texture for each
 * usable entry while the header is in memory; the second, in the back end, reads the blocks that
 * hold the data. Bad counts and sizes are refused before the first pass begins.
 */
#include "graphics/texture/TextureSet.h"

#include "graphics/AssetFile.h"
#include "graphics/texture/HALTextureMgr.h"
#include "platform/util/ByteReader.h"
#include "platform/util/String.h"

namespace {

constexpr size_t kCountsOffset = 0x14;
constexpr size_t kEntriesOffset = 0x34;

}  // namespace

TextureSet::TextureSet(std::string_view name)
{
    String::Copy(m_name, name);
}

TextureSet::~TextureSet()
{
    m_textures.Clear();
    HALTextureMgr::UnloadTextureSet(*this);
}

bool TextureSet::Load(FileReader& file, const char* fileName)
{
    const FileData header = ReadAssetHeader(file);
    if (!header)
        return false;

    ByteReader in(header.Bytes());
    const uint32_t headerSize = in.U32();
    in.Seek(kCountsOffset);
    const int32_t count = in.Count(TextureEntry::kSize);
    pixelBlockSize = in.U32();
    paletteBlockSize = in.U32();
    in.Require(count <= kMaxTextures, "there are more textures than a set can hold");
    in.Require(headerSize >= kEntriesOffset + static_cast<size_t>(count) * TextureEntry::kSize,
               "the header is shorter than its entries");
    in.Seek(kEntriesOffset);
    // This copy stays at the first entry while `in` moves on, which gives the second pass its
    // starting point.
    ByteReader firstEntry = in;
    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        // An entry that yields no texture is skipped, so the textures after it get lower indices
        // than their entries have.
        if (auto texture = TextureBlocks::DescribeTexture(TextureEntry::Read(in), in))
            AddTexture(std::move(texture));
    }
    if (!CheckAsset(in, fileName))
        return false;
    // The back end reads the blocks after the header, and finds each texture's data through its entry once more.
    return HALTextureMgr::LoadTextureSet(file, *this, firstEntry) && CheckAsset(firstEntry, fileName);
}
