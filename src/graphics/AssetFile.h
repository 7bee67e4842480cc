#pragma once

// What the files of texture sets, geometry sets, animation sets and fonts have in common.

#include "platform/storage/FileReader.h"
#include "platform/util/ByteReader.h"

/// Headers, and the images of a geometry set, take up whole units of this many bytes.
inline constexpr uint32_t kAssetUnit = 1024;

/// How a file that starts with the size of its header stores that size, and how far it pads the header.
struct AssetHeaderLayout {
    bool hasShortSize = false;
    uint32_t alignment = kAssetUnit;
};

/// The header with its padding, and at least one unit: its size is the offset of what follows. A failure has been
/// reported.
FileData ReadAssetHeader(FileReader& file, AssetHeaderLayout layout = {});

/// True when the reader is sound; otherwise reports the file with the reader's reason.
bool CheckAsset(const ByteReader& in, const char* fileName);
