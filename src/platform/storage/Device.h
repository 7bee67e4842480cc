#pragma once

#include "platform/storage/MC_RESULT.h"
#include "platform/storage/ZR_FP.h"

#include <cstdint>
#include <vector>

constexpr const char* kDiscDevice = "DVD";
constexpr const char* kSaveDevice = "NAND";

/// The folder of the disc that holds all of the game's files.
constexpr const char* kDataFolder = "DATA_WII";

/// A device flag: look for files in the mounted archives first.
constexpr uint16_t kDeviceUsesArchives = 0x1000;

/// The device number of the console's own memory. 0 and 1 are the card slots, which never hold a card.
constexpr int8_t kSystemMemoryNumber = -1;

/// Room for any whole path that ZRFileIO::CreatePath builds.
constexpr uint32_t kMaxPath = 256;

/// One entry of a folder's listing.
struct _DirEntry {
    enum class Kind : int32_t { Other = -1, File = 1, Directory = 2 };

    char name[112] = {};
    Kind kind = Kind::Other;
    uint32_t size = 0;  ///< In bytes; 0 for a folder.
};

/// A mounted device.
struct _Device {
    static constexpr uint32_t kCacheSize = 256;

    bool IsDisc() const { return !holdsSaves; }
    bool IsSystemMemory() const { return holdsSaves && number == kSystemMemoryNumber; }

    char id[kDeviceIdSize] = {};
    int8_t index = 0;  ///< Its place among the devices when it was mounted.
    int8_t number = 0;
    int8_t subNumber = 0;
    uint16_t flags = 0;
    bool holdsSaves = false;
    bool available = false;
    MC_RESULT status = MC_RESULT::Pending;  ///< The result of the latest call to system memory.

    char rootedPath[kMaxPath] = {};  ///< The root and a "/", or empty. The root may be a whole data path.
    char basePath[128] = {};         ///< The folder that names are relative to.

    _DirEntry cache[kCacheSize];  ///< The latest listing.
    uint16_t cachedCount = 0;

    std::vector<ZR_FP*> openFiles;  ///< Without the members of archives.
};
