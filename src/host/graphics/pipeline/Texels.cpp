/*
 * Converts between tiled texels and plain rows of colours. ShapeOf gives the size of a format's
 * tiles, and everything that walks over tiles relies on it. DecodeTexels unpacks one tile at a
 * time into a buffer through DecodeTile, then copies out the part that lies inside the picture.
 * EncodeTexels goes the other way, finding for each pixel its tile and its place in it.
 */
#include "host/graphics/pipeline/Texels.h"

#include <algorithm>

namespace host {
namespace {

// Width and height are in texels. The default of 32 bytes holds 64 texels of 4 bits, 32 of 8 or 16
// of 16; an RGBA8 tile needs 64 bytes for its 16.
struct TileShape {
    int width;
    int height;
    int bytes = 32;
};

constexpr TileShape ShapeOf(GXTexFormat format)
{
    switch (format) {
    case GXTexFormat::I4:
    case GXTexFormat::CMPR:
        return {8, 8};
    case GXTexFormat::IA8:
    case GXTexFormat::RGB565:
        return {4, 4};
    case GXTexFormat::RGBA8:
        return {4, 4, 64};
    default:
        return {8, 4};
    }
}

constexpr int kSecondHalf = 32;  // of an RGBA8 tile

/// One tile's colours, row by row.
using Tile = std::array<GXColor, 64>;

// The high byte comes first in memory, whatever the byte order of the host.
unsigned ReadU16(const uint8_t* bytes)
{
    return bytes[0] << 8 | bytes[1];
}

/// Widens the low bits of `value` to eight by repeating them, so that all ones become 255.
template <int kBits>
uint8_t Widen(unsigned value)
{
    // The mask lets callers pass a value with other fields still above this one. Five bits of 16
    // become 128 | 4 = 132. The third copy matters for three bits, where two copies fill just six:
    // 5 becomes 160 | 20 | 2 = 182.
    value = (value & ((1 << kBits) - 1)) << (8 - kBits);
    return static_cast<uint8_t>(value | value >> kBits | value >> 2 * kBits);
}

GXColor Grey(uint8_t intensity, uint8_t alpha)
{
    return {intensity, intensity, intensity, alpha};
}

GXColor FromRgb565(unsigned value)
{
    return {Widen<5>(value >> 11), Widen<6>(value >> 5), Widen<5>(value), 255};
}

GXColor FromRgb5A3(unsigned value)
{
    // The top bit chooses the layout: set, it means opaque with five bits a colour; clear, three
    // bits of alpha and four a colour.
    if (value & 0x8000)
        return {Widen<5>(value >> 10), Widen<5>(value >> 5), Widen<5>(value), 255};
    return {Widen<4>(value >> 8), Widen<4>(value >> 4), Widen<4>(value), Widen<3>(value >> 12)};
}

// Weighs in eighths and rounds down: 3 eighths of the way from 255 to 0 is 255 * 5 / 8 = 159.
GXColor Between(GXColor from, GXColor to, int eighths, uint8_t alpha)
{
    const auto mix = [=](int a, int b) { return static_cast<uint8_t>((a * (8 - eighths) + b * eighths) / 8); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), alpha};
}

void DecodeCompressedTile(const uint8_t* in, Tile& tile)
{
    for (int block = 0; block < 4; ++block, in += 8) {
        const GXColor first = FromRgb565(ReadU16(in));
        const GXColor second = FromRgb565(ReadU16(in + 2));
        // The order of the two raw values is itself a flag. If the first is greater, the other two
        // choices are blends at 3 and 5 eighths; if not, both are the midpoint, the last one with
        // zero alpha.
        const bool opaque = ReadU16(in) > ReadU16(in + 2);
        const GXColor choices[] = {first, second, Between(first, second, opaque ? 3 : 4, 255),
                                   opaque ? Between(first, second, 5, 255) : Between(first, second, 4, 0)};
        // The four blocks lie left to right, then down, in a tile 8 wide: block 3 starts at 32 + 4
        // = 36, which is row 4, column 4.
        const int corner = block / 2 * 32 + block % 2 * 4;
        for (int y = 0; y < 4; ++y) {
            // Two bits select each texel, the leftmost from the top of the byte: 0x1B selects 0,
            // 1, 2, 3.
            for (int x = 0; x < 4; ++x)
                tile[corner + y * 8 + x] = choices[in[4 + y] >> (6 - 2 * x) & 3];
        }
    }
}

void DecodeTile(const uint8_t* in, GXTexFormat format, const Palette& palette, Tile& tile)
{
    // The count given to fill has to equal width times height from ShapeOf, because DecodeTexels
    // reads that much of the tile.
    const auto fill = [&tile](int count, auto texel) {
        for (int i = 0; i < count; ++i)
            tile[i] = texel(i);
    };
    switch (format) {
    case GXTexFormat::I4:
        return fill(64, [in](int i) {
            // The high half of a byte is the left texel of the pair.
            const uint8_t intensity = Widen<4>(i % 2 ? in[i / 2] : in[i / 2] >> 4);
            return Grey(intensity, intensity);
        });
    case GXTexFormat::I8:
    case GXTexFormat::CopyAlpha8:
        return fill(32, [in](int i) { return Grey(in[i], in[i]); });
    case GXTexFormat::IA4:
        return fill(32, [in](int i) { return Grey(Widen<4>(in[i]), Widen<4>(in[i] >> 4)); });
    case GXTexFormat::IA8:
        return fill(16, [in](int i) { return Grey(in[2 * i + 1], in[2 * i]); });
    case GXTexFormat::RGB565:
        return fill(16, [in](int i) { return FromRgb565(ReadU16(in + 2 * i)); });
    case GXTexFormat::RGBA8:
        // The first half of the tile holds pairs of alpha and red, the second half pairs of green
        // and blue.
        return fill(16, [in](int i) {
            return GXColor{in[2 * i + 1], in[kSecondHalf + 2 * i], in[kSecondHalf + 2 * i + 1], in[2 * i]};
        });
    case GXTexFormat::Index8:
        return fill(32, [&](int i) { return palette[in[i]]; });
    case GXTexFormat::CMPR:
        return DecodeCompressedTile(in, tile);
    }
}

}  // namespace

Palette DecodePalette(const GXTlutObj& object)
{
    Palette palette{};
    const auto* entries = static_cast<const uint8_t*>(object.entries);
    // Entries past the count, or all of them if there is no memory, decode as 0, so an index
    // beyond the loaded palette still finds a defined colour.
    const size_t count = entries ? object.count : 0;
    for (size_t i = 0; i < palette.size(); ++i) {
        const unsigned value = i < count ? ReadU16(entries + 2 * i) : 0;
        palette[i] = object.format == GXTlutFormat::RGB565 ? FromRgb565(value) : FromRgb5A3(value);
    }
    return palette;
}

// Partial tiles count in full: 10 x 5 in I8, with tiles of 8 x 4, takes 2 x 2 tiles, or 128 bytes.
uint32_t TiledSize(int width, int height, GXTexFormat format)
{
    const TileShape shape = ShapeOf(format);
    const uint32_t columns = (width + shape.width - 1) / shape.width;
    const uint32_t rows = (height + shape.height - 1) / shape.height;
    return columns * rows * shape.bytes;
}

void DecodeTexels(const uint8_t* texels, int width, int height, GXTexFormat format, const Palette& palette,
                  std::span<GXColor> pixels)
{
    const TileShape shape = ShapeOf(format);
    Tile tile{};
    for (int top = 0; top < height; top += shape.height) {
        for (int left = 0; left < width; left += shape.width, texels += shape.bytes) {
            DecodeTile(texels, format, palette, tile);
            // Tiles at the right and bottom edges may stick out of the picture. At a width of 10,
            // the second tile of 8 gives just 2 columns, though its bytes are skipped in full.
            const int columns = std::min(shape.width, width - left);
            for (int y = 0; y < std::min(shape.height, height - top); ++y)
                std::copy_n(&tile[y * shape.width], columns, &pixels[(top + y) * width + left]);
        }
    }
}

void EncodeTexels(std::span<const GXColor> pixels, int width, int height, GXTexFormat format, uint8_t* texels)
{
    const TileShape shape = ShapeOf(format);
    const int tilesInRow = (width + shape.width - 1) / shape.width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const GXColor color = pixels[y * width + x];
            // For RGBA8 at width 8, the pixel at x 5, y 2 lies in tile 1, which starts at byte 64,
            // as texel 2 * 4 + 1 = 9. Its alpha goes to byte 82 and its green to byte 114.
            uint8_t* tile = texels + (y / shape.height * tilesInRow + x / shape.width) * shape.bytes;
            const int i = y % shape.height * shape.width + x % shape.width;
            if (format == GXTexFormat::CopyAlpha8) {
                tile[i] = color.a;
                continue;
            }
            tile[2 * i] = color.a;
            tile[2 * i + 1] = color.r;
            tile[kSecondHalf + 2 * i] = color.g;
            tile[kSecondHalf + 2 * i + 1] = color.b;
        }
    }
}

}  // namespace host
