/*
 * Reads a geometry-set file block by block: the header lists the sizes, and the blocks follow it
 * in that order. A geometry joins the list after its own reader has passed the check. A failure
 * part way leaves the earlier ones in the set.
 */
#include "graphics/geometry/GeoSet.h"

#include "graphics/AssetFile.h"
#include "platform/util/Align.h"
#include "platform/util/ByteReader.h"
#include "platform/util/String.h"

namespace {

constexpr size_t kCountOffset = 0x04;
constexpr size_t kImageSizesOffset = 0x28;

}  // namespace

GeoSet::GeoSet(std::string_view name)
{
    String::Copy(m_name, name);
}

bool GeoSet::Load(FileReader& file, const char* fileName, const char* textureSetName)
{
    const FileData header = ReadAssetHeader(file, {.hasShortSize = true});
    if (!header)
        return false;

    ByteReader in(header.Bytes());
    const uint32_t headerSize = in.U16();
    in.Seek(kCountOffset);
    const int32_t count = in.Count(4);
    // Three geometries need a header of at least 40 + 12 = 52 bytes.
    in.Require(headerSize >= kImageSizesOffset + 4 * static_cast<size_t>(count),
               "the header is shorter than its list of sizes");
    m_geos = NamedList<Geo>(2 * count);

    in.Seek(kImageSizesOffset);
    uint32_t offset = header.Size();
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t size = in.U32();
        // Leaving the loop lets the final check of the header's reader report this.
        if (!in.Require(size != 0, "a geometry is empty"))
            break;
        const FileData data = file.ReadBlock(offset, size);
        if (!data)
            return false;

        ByteReader image(data.Bytes());
        std::unique_ptr<Geo> geo = Geo::CreateFromData(image, textureSetName);
        if (!CheckAsset(image, fileName))
            return false;
        m_geos.Add(std::move(geo));
        // The listed size excludes the padding up to the next asset unit.
        offset += AlignUp(size, kAssetUnit);
    }
    return CheckAsset(in, fileName);
}
