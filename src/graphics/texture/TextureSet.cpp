#include "graphics/texture/TextureSet.h"

#include "graphics/AssetFile.h"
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

bool TextureSet::Load(FileReader& file, const char* fileName)
{
    const FileData header = ReadAssetHeader(file);
    if (!header)
        return false;

    ByteReader in(header.Bytes());
    const uint32_t headerSize = in.U32();
    in.Seek(kCountsOffset);
    const int32_t count = in.Count(TextureEntry::kSize);
    const uint32_t pixelSize = in.U32();
    const uint32_t paletteSize = in.U32();
    in.Require(count <= kMaxTextures, "there are more textures than a set can hold");
    in.Require(headerSize >= kEntriesOffset + static_cast<size_t>(count) * TextureEntry::kSize,
               "the header is shorter than its entries");
    if (!CheckAsset(in, fileName) || !m_blocks.Read(file, header.Size(), pixelSize, paletteSize))
        return false;

    in.Seek(kEntriesOffset);
    for (int32_t i = 0; i < count && in.Ok(); ++i) {
        if (auto texture = m_blocks.CreateTexture(TextureEntry::Read(in), in))
            AddTexture(std::move(texture));
    }
    return CheckAsset(in, fileName);
}
