/*
 * Hashes a byte string to 32 bits by adding 12-byte blocks to three running words and mixing after
 * each, then mixing in the tail and the total length.
 */
#include "platform/util/Hash.h"

namespace {

constexpr uint32_t kGoldenRatio = 0x9E3779B9;
constexpr size_t kBlockSize = 12;

/// The little-endian word at `offset`; bytes past the end count as zero.
uint32_t WordAt(std::string_view bytes, size_t offset)
{
    uint32_t word = 0;
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i)
        word |= uint32_t{static_cast<uint8_t>(bytes[offset + i])} << 8 * i;
    return word;
}

void Mix(uint32_t& a, uint32_t& b, uint32_t& c)
{
    constexpr int kShifts[3][3] = {{13, 8, 13}, {12, 16, 5}, {3, 10, 15}};
    for (const auto& shift : kShifts) {
        a = (a - b - c) ^ (c >> shift[0]);
        b = (b - c - a) ^ (a << shift[1]);
        c = (c - a - b) ^ (b >> shift[2]);
    }
}

}  // namespace

uint32_t Hash::CalcChecksum(std::string_view bytes, uint32_t seed)
{
    // Taken before the loop, which shortens the view.
    const auto length = static_cast<uint32_t>(bytes.size());
    uint32_t a = kGoldenRatio;
    uint32_t b = kGoldenRatio;
    uint32_t c = seed;
    for (; bytes.size() >= kBlockSize; bytes.remove_prefix(kBlockSize)) {
        a += WordAt(bytes, 0);
        b += WordAt(bytes, 4);
        c += WordAt(bytes, 8);
        Mix(a, b, c);
    }
    a += WordAt(bytes, 0);
    b += WordAt(bytes, 4);
    // At most 11 bytes remain, so this word holds three at most. Shifting it loses none and leaves
    // the low byte to the length.
    c += (WordAt(bytes, 8) << 8) + length;
    Mix(a, b, c);
    return c;
}
