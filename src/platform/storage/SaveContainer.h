#pragma once

// A save file: a header of eight big-endian words, the data, and at least 1,024 bytes of zeros.

#include "platform/util/codecs/Compression.h"
#include "platform/util/codecs/Encryption.h"

#include <cstdint>
#include <span>

class ZRMemory;

/// The header of a save, in native byte order.
struct SaveHeader {
    static constexpr uint32_t kSize = 32;
    static constexpr uint32_t kFormat = 0x4000;

    /// Checks nothing.
    static SaveHeader Decode(std::span<const uint8_t, kSize> bytes);
    void Encode(std::span<uint8_t, kSize> bytes) const;

    uint32_t checksum = 0;
    uint32_t format = 0;
    uint32_t identifier = 0;
    uint32_t totalSize = 0;  ///< Of header, data and padding; the file goes on to the end of a block.
    uint32_t enciphered = 0;
    uint32_t encipheredSize = 0;
    uint32_t compressed = 0;
    uint32_t compressedSize = 0;
};

/// Packs data into a save file and gets it out again.
struct SaveContainer {
    /// What a save's total size holds beside its data, and so the smallest total size.
    static constexpr uint32_t kOverhead = 1056;
    static constexpr uint32_t kMaxFileSize = 512000;

    static constexpr uint64_t TotalSize(uint64_t dataLength) { return (dataLength + kOverhead + 31) / 32 * 32; }

    /// Fills `file`, which is zeroed and at least TotalSize long. `scratch` lends the memory for work in between.
    /// False for a file too large to be loaded again.
    bool Pack(std::span<const uint8_t> data, std::span<uint8_t> file, ZRMemory& scratch) const;

    /// Copies the data, with zeros up to a multiple of 32 bytes, and answers null. Otherwise `data` is untouched and
    /// the answer says what is wrong with the file.
    const char* Unpack(std::span<const uint8_t> file, std::span<uint8_t> data, ZRMemory& scratch) const;

    uint32_t identifier = 0;  ///< A save loads only with the one it was written with.
    _EncryptType cipher = _EncryptType::None;
    _CompressType compression = _CompressType::None;
};
