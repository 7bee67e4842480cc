/*
 * Reads the header at the front of an asset file, rereading when it outgrows one unit, and reports
 * readers that failed.
 */
#include "graphics/AssetFile.h"

#include "platform/util/Align.h"
#include "platform/util/Report.h"

#include <algorithm>

FileData ReadAssetHeader(FileReader& file, AssetHeaderLayout layout)
{
    FileData header = file.ReadBlock(0, kAssetUnit);
    if (!header)
        return header;

    ByteReader in(header.Bytes());
    const uint32_t size = layout.hasShortSize ? in.U16() : in.U32();
    if (size <= kAssetUnit)
        return header;
    // By default a size of 1500 rereads 2048 bytes; the clamp keeps rounding from wrapping.
    return file.ReadBlock(0, AlignUp(std::min<uint32_t>(size, INT32_MAX), layout.alignment));
}

bool CheckAsset(const ByteReader& in, const char* fileName)
{
    if (!in.Ok())
        ReportBadFile(fileName, in.Error());
    return in.Ok();
}
