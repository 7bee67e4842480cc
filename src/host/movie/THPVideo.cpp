#include "host/movie/THP.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

// clang-format off
#include <jpeglib.h>  // needs <cstdio> first
// clang-format on

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;

constexpr uint32_t kTileWidth = 8;
constexpr uint32_t kTileHeight = 4;
constexpr uint32_t kStripHeight = 16;  // the decoder yields this many rows of Y at a time, and half as many of U and V
constexpr uint32_t kBlockWidth = 16;   // of Y, in which the image is coded; U and V have half as many samples

uint32_t RoundUp(uint32_t size, uint32_t unit)
{
    return (size + unit - 1) / unit * unit;
}

// Kept from picture to picture, so that a playing movie does not allocate them again.
std::vector<uint8_t> g_standardImage;
std::vector<uint8_t> g_strip;

/// Where the scan's data begins, or the image's size if it has none.
size_t FindScan(std::span<const uint8_t> image)
{
    for (size_t at = 2; at + 4 <= image.size() && image[at] == kMarker;) {
        const bool last = image[at + 1] == kStartOfScan;
        at += 2 + (image[at + 2] << 8 | image[at + 3]);
        if (last)
            return std::min(at, image.size());
    }
    return image.size();
}

/// A standard JPEG image has a zero after every byte of its scan that would otherwise start a marker.
std::span<const uint8_t> Standardise(std::span<const uint8_t> image)
{
    if (g_standardImage.size() < 2 * image.size() + 2)
        g_standardImage.resize(2 * image.size() + 2);
    size_t copied = FindScan(image);
    uint8_t* out = std::copy_n(image.data(), copied, g_standardImage.data());
    while (copied < image.size()) {
        const size_t rest = image.size() - copied;
        auto* afterMarker = static_cast<uint8_t*>(memccpy(out, &image[copied], kMarker, rest));
        const size_t run = afterMarker ? afterMarker - out : rest;
        copied += run;
        out += run;
        if (afterMarker)
            *out++ = 0;
    }
    *out++ = kMarker;
    *out++ = kEndOfImage;
    return {g_standardImage.data(), out};
}

/// Stores the rows from `top` on, as far as the plane reaches. The rows reach to the end of the image's last block,
/// which is at least as far as the end of the plane's last tile.
void TileRows(std::span<const JSAMPROW> rows, uint32_t top, uint32_t width, uint32_t height, uint8_t* plane)
{
    const uint32_t tileRowWidth = RoundUp(width, kTileWidth);
    for (uint32_t row = 0; row < rows.size() && top + row < height; row += kTileHeight) {
        uint8_t* tile = plane + size_t{top + row} * tileRowWidth;
        for (uint32_t x = 0; x < width; x += kTileWidth) {
            for (uint32_t line = 0; line < kTileHeight; ++line, tile += kTileWidth)
                std::memcpy(tile, rows[row + line] + x, kTileWidth);
        }
    }
}

bool HasShape(const jpeg_decompress_struct& jpeg, uint32_t width, uint32_t height)
{
    const auto isSampled = [&](int component, int factor) {
        return jpeg.comp_info[component].h_samp_factor == factor && jpeg.comp_info[component].v_samp_factor == factor;
    };
    return jpeg.image_width == width && jpeg.image_height == height && !jpeg.progressive_mode &&
           jpeg.num_components == 3 && isSampled(0, 2) && isSampled(1, 1) && isSampled(2, 1);
}

/// What one decode keeps, in the caller's work area.
struct Decoder {
    jpeg_error_mgr errors;
    jpeg_decompress_struct jpeg;
    std::jmp_buf failure;
    JSAMPROW y[kStripHeight];
    JSAMPROW u[kStripHeight / 2];
    JSAMPROW v[kStripHeight / 2];
};
static_assert(sizeof(Decoder) <= kTHPWorkAreaSize && alignof(Decoder) <= 32);

void ReadPlanes(Decoder& decoder, const THPPlanes& planes)
{
    jpeg_decompress_struct& jpeg = decoder.jpeg;
    const uint32_t width = jpeg.image_width;
    const uint32_t height = jpeg.image_height;
    const uint32_t codedWidth = RoundUp(width, kBlockWidth);
    g_strip.resize(size_t{codedWidth} * kStripHeight * 3 / 2);
    for (size_t row = 0; row < kStripHeight; ++row)
        decoder.y[row] = &g_strip[row * codedWidth];
    for (size_t row = 0; row < kStripHeight / 2; ++row) {
        decoder.u[row] = &g_strip[(kStripHeight + row) * codedWidth];
        decoder.v[row] = decoder.u[row] + codedWidth / 2;
    }

    JSAMPARRAY strip[] = {decoder.y, decoder.u, decoder.v};
    jpeg.raw_data_out = true;
    jpeg_start_decompress(&jpeg);
    for (uint32_t top = 0; top < height; top += kStripHeight) {
        jpeg_read_raw_data(&jpeg, strip, kStripHeight);
        TileRows(decoder.y, top, width, height, planes.y);
        TileRows(decoder.u, top / 2, width / 2, height / 2, planes.u);
        TileRows(decoder.v, top / 2, width / 2, height / 2, planes.v);
    }
}

[[noreturn]] void GiveUp(j_common_ptr jpeg)
{
    std::longjmp(*static_cast<std::jmp_buf*>(jpeg->client_data), 1);
}

/// The library only warns of a damaged scan, and would go on with grey.
void OnMessage(j_common_ptr jpeg, int level)
{
    if (level < 0)
        GiveUp(jpeg);
}

bool Decode(Decoder& decoder, std::span<const uint8_t> image, uint32_t width, uint32_t height, const THPPlanes& planes)
{
    jpeg_decompress_struct& jpeg = decoder.jpeg;
    jpeg.client_data = &decoder.failure;
    if (setjmp(decoder.failure) != 0)
        return false;

    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, image.data(), image.size());
    jpeg_read_header(&jpeg, true);
    if (!HasShape(jpeg, width, height))
        return false;
    ReadPlanes(decoder, planes);
    return true;
}

}  // namespace

bool THPInit()
{
    alignas(Decoder) uint8_t work[sizeof(Decoder)];
    auto& decoder = *new (work) Decoder{};
    decoder.jpeg.err = jpeg_std_error(&decoder.errors);
    decoder.errors.error_exit = GiveUp;
    decoder.jpeg.client_data = &decoder.failure;
    if (setjmp(decoder.failure) != 0)
        return false;
    jpeg_create_decompress(&decoder.jpeg);
    jpeg_destroy_decompress(&decoder.jpeg);
    return true;
}

bool THPVideoDecode(std::span<const uint8_t> image, uint32_t width, uint32_t height, const THPPlanes& planes,
                    std::span<uint8_t> work)
{
    if (work.size() < sizeof(Decoder) || reinterpret_cast<uintptr_t>(work.data()) % alignof(Decoder) != 0)
        return false;
    auto& decoder = *new (work.data()) Decoder{};
    decoder.jpeg.err = jpeg_std_error(&decoder.errors);
    decoder.errors.error_exit = GiveUp;
    decoder.errors.emit_message = OnMessage;
    const bool decoded = Decode(decoder, Standardise(image), width, height, planes);
    jpeg_destroy_decompress(&decoder.jpeg);
    return decoded;
}
