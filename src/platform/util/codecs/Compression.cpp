/*
 * Fits zlib's one-shot calls to the type and 32-bit lengths used here; a refused type leaves
 * outLength untouched.
 */
#include "platform/util/codecs/Compression.h"

#include <zlib.h>

uint32_t Compression::Bound(uint32_t length)
{
    return static_cast<uint32_t>(compressBound(length));
}

bool Compression::Compress(_CompressType type, const uint8_t* source, uint8_t* target, uint32_t length,
                           uint32_t& outLength)
{
    if (type != _CompressType::Zlib)
        return false;
    uLongf size = Bound(length);
    const int result = compress(target, &size, source, length);
    outLength = static_cast<uint32_t>(size);
    return result == Z_OK;
}

bool Compression::Decompress(_CompressType type, const uint8_t* source, uint8_t* target, uint32_t length,
                             uint32_t& outLength)
{
    if (type != _CompressType::Zlib)
        return false;
    // zlib's length type can be wider than 32 bits, so the room goes through a local.
    uLongf size = outLength;
    const int result = uncompress(target, &size, source, length);
    // Assigned on failure too, so a retry has to set the room again.
    outLength = static_cast<uint32_t>(size);
    return result == Z_OK;
}
