#pragma once

#include <cstdint>

enum class _CompressType : int32_t { None = 0, Zlib = 1 };

/// Runs the compressor that a type names. Both fail for None.
class Compression {
public:
    /// The most that Compress makes of `length` bytes.
    static uint32_t Bound(uint32_t length);

    /// `target` must hold Bound(length) bytes.
    static bool Compress(_CompressType type, const uint8_t* source, uint8_t* target, uint32_t length,
                         uint32_t& outLength);

    /// `outLength` is the room in `target` on entry, and the number of bytes written on return.
    static bool Decompress(_CompressType type, const uint8_t* source, uint8_t* target, uint32_t length,
                           uint32_t& outLength);
};
