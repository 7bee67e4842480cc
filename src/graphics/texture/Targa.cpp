#include "graphics/texture/Targa.h"

#include "graphics/Color.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/storage/ZR_FP.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"
#include "platform/util/Saturate.h"

#include <algorithm>

namespace {

using Error = TargaErrorCode;

enum class ImageKind : uint8_t { None = 0, Mapped = 1, TrueColor = 2, Grey = 3 };

constexpr uint8_t kTypeRunLength = 0x08;
constexpr uint8_t kAlphaBitsMask = 0x0F;
constexpr uint8_t kRightToLeft = 0x10;
constexpr uint8_t kTopToBottom = 0x20;
constexpr uint8_t kPacketIsRun = 0x80;
constexpr size_t kMaxPacketPixels = 128;

struct Header {
    uint8_t idLength;
    bool hasMap;
    uint8_t type;
    uint16_t mapStart;
    uint16_t mapLength;
    uint8_t mapDepth;
    uint32_t origin;
    uint16_t width;
    uint16_t height;
    uint8_t depth;
    uint8_t descriptor;

    ImageKind Kind() const { return static_cast<ImageKind>(type & ~kTypeRunLength); }
    size_t PixelCount() const { return size_t{width} * height; }
};

Header ReadHeader(ByteReader& in)
{
    return {.idLength = in.U8(),
            .hasMap = in.U8() != 0,
            .type = in.U8(),
            .mapStart = in.U16(),
            .mapLength = in.U16(),
            .mapDepth = in.U8(),
            .origin = in.U32(),
            .width = in.U16(),
            .height = in.U16(),
            .depth = in.U8(),
            .descriptor = in.U8()};
}

bool IsColorDepth(int bits)
{
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

/// The widest value that the reader holds: a pixel or an index of more bytes would lose its high bytes.
constexpr int kMaxDepth = 32;

Error Check(const Header& header)
{
    const ImageKind kind = header.Kind();
    if (header.PixelCount() == 0)
        return Error::NoPixels;
    if (header.type == 0)
        return Error::NoImageData;
    if (header.hasMap && kind == ImageKind::Grey)
        return Error::GreyWithColorMap;
    // A colour-mapped image without a map would look its pixels up in nothing.
    if (header.hasMap ? !IsColorDepth(header.mapDepth) : kind == ImageKind::Mapped)
        return Error::BadColorMap;
    if (kind == ImageKind::None || kind > ImageKind::Grey)
        return Error::BadImageType;
    const bool knownDepth = kind == ImageKind::TrueColor ? IsColorDepth(header.depth)
                            : kind == ImageKind::Grey    ? header.depth <= 16
                                                         : header.depth <= kMaxDepth;
    return knownDepth ? Error::None : Error::BadPixels;
}

size_t BytesFor(int bits)
{
    return std::max((bits + 7) / 8, 1);
}

uint32_t ReadValue(ByteReader& in, size_t bytes)
{
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i)
        value |= uint32_t{in.U8()} << 8 * i;
    return value;
}

/// The entries as the file holds them, the first of them numbered `first`.
struct ColorMap {
    std::span<const uint8_t> entries;
    uint16_t first = 0;
};

/// Reads one pixel's value and, in a colour-mapped image, gives the map's entry in its place. An index that the map
/// lacks fails the reader.
uint32_t tga_get_pixel2(ByteReader& data, size_t bytes, const ColorMap* colorMap, size_t mapBytes)
{
    const uint32_t value = ReadValue(data, bytes);
    if (!colorMap)
        return value;
    const uint32_t index = value - colorMap->first;
    if (!data.Require(index < colorMap->entries.size() / mapBytes, "a pixel is not in the colour map"))
        return 0;
    ByteReader entry(colorMap->entries.subspan(index * mapBytes), std::endian::little);
    return ReadValue(entry, mapBytes);
}

/// An output pixel, whose bytes lie in memory least significant first.
uint32_t Pack(Color color, TargaFormat format)
{
    const uint32_t rgb = color.r | color.g << 8 | color.b << 16;
    return format == TargaFormat::ARGB ? color.a | rgb << 8 : rgb;
}

uint32_t tga_convert_color(uint32_t value, int bits, int alphaBits, TargaFormat format)
{
    // Both factors fall just short, so that a full channel becomes 254.
    const auto five = [&](int shift) { return Saturate<uint8_t>(static_cast<float>(value >> shift & 31) * 8.2258f); };
    const auto six = [&](int shift) { return Saturate<uint8_t>(static_cast<float>(value >> shift & 63) * 4.0476f); };
    const auto byte = [&](int shift) { return static_cast<uint8_t>(value >> shift); };

    if (bits >= 24)
        return Pack({byte(16), byte(8), byte(0), bits == 32 && alphaBits != 0 ? byte(24) : uint8_t{255}}, format);
    if (bits == 15 || alphaBits == 1)
        return Pack({five(10), five(5), five(0)}, format);
    return Pack({five(11), six(5), five(0)}, format);
}

/// Eight bits of grey, and with sixteen an alpha above them.
uint32_t ConvertGrey(uint32_t value, int bits, TargaFormat format)
{
    const auto grey = static_cast<uint8_t>(value);
    return Pack({grey, grey, grey, static_cast<uint8_t>(bits == 16 ? value >> 8 : 255)}, format);
}

/// Stores pixel number `index` of the file at its place. The rows go straight to their places from the top, where
/// they would otherwise be stored from the bottom and then turned over into a second image.
void tga_write_pixel_to_mem(uint8_t* image, uint8_t descriptor, size_t index, size_t width, size_t height,
                            uint32_t pixel, size_t bytes)
{
    size_t x = index % width;
    size_t y = index / width;
    if (descriptor & kRightToLeft)
        x = width - 1 - x;
    if (descriptor & kTopToBottom)
        y = height - 1 - y;
    uint8_t* const place = image + ((height - 1 - y) * width + x) * bytes;
    for (size_t i = 0; i < bytes; ++i)
        place[i] = static_cast<uint8_t>(pixel >> 8 * i);
}

/// Gives an image's pixels in the order of the file, converted. Whatever is wrong with them fails the reader.
class PixelSource {
public:
    PixelSource(const Header& header, TargaFormat format, ByteReader& in) : m_header(header), m_format(format), m_in(in)
    {
        in.Skip(header.idLength);
        if (header.hasMap)
            m_map = {in.Bytes(header.mapLength * BytesFor(header.mapDepth)), header.mapStart};
    }

    uint32_t Next()
    {
        if (!(m_header.type & kTypeRunLength))
            return Read();

        if (m_leftInPacket == 0) {
            const uint8_t packet = m_in.U8();
            m_leftInPacket = (packet & ~kPacketIsRun) + 1;
            m_run = packet & kPacketIsRun ? std::optional(Read()) : std::nullopt;
        }
        --m_leftInPacket;
        return m_run ? *m_run : Read();
    }

private:
    uint32_t Read()
    {
        const bool mapped = m_header.Kind() == ImageKind::Mapped;
        const size_t mapBytes = BytesFor(m_header.mapDepth);
        const uint32_t value = tga_get_pixel2(m_in, BytesFor(m_header.depth), mapped ? &m_map : nullptr, mapBytes);
        if (m_header.Kind() == ImageKind::Grey)
            return ConvertGrey(value, m_header.depth, m_format);
        const int alphaBits = m_header.descriptor & kAlphaBitsMask;
        return tga_convert_color(value, mapped ? m_header.mapDepth : m_header.depth, alphaBits, m_format);
    }

    const Header& m_header;
    const TargaFormat m_format;
    ByteReader& m_in;
    ColorMap m_map;
    int m_leftInPacket = 0;
    std::optional<uint32_t> m_run;
};

Error Decode(std::span<const uint8_t> data, TargaFormat format, ZRMemory& heap, TargaImage& image)
{
    if (format != TargaFormat::RGB && format != TargaFormat::ARGB)
        return Error::BadFormat;

    ByteReader in(data, std::endian::little);
    const Header header = ReadHeader(in);
    if (!in.Ok())
        return Error::BadPixels;
    if (const Error error = Check(header); error != Error::None)
        return error;
    if (header.PixelCount() > in.Remaining() * kMaxPacketPixels)
        return Error::BadPixels;

    const auto pixelSize = static_cast<size_t>(format);
    image.width = header.width;
    image.height = header.height;
    image.pixels = {&heap, header.PixelCount() * pixelSize};
    if (!image.pixels)
        return Error::OutOfMemory;

    PixelSource source(header, format, in);
    for (size_t n = 0; n < header.PixelCount() && in.Ok(); ++n) {
        tga_write_pixel_to_mem(image.pixels.data(), header.descriptor, n, header.width, header.height, source.Next(),
                               pixelSize);
    }
    return in.Ok() ? Error::None : Error::BadPixels;
}

const char* Explain(Error error)
{
    switch (error) {
    case Error::NoImageData:
    case Error::NoPixels:
        return "the image has no pixels";
    case Error::GreyWithColorMap:
    case Error::BadColorMap:
        return "the colour map does not suit the image";
    case Error::BadPixels:
        return "the pixels are damaged or cut short";
    case Error::OutOfMemory:
        return "the image does not fit in memory";
    default:
        return "this kind of image cannot be read";
    }
}

}  // namespace

std::optional<TargaImage> Targa::Load(const char* device, const char* directory, const char* fileName,
                                      TargaFormat format)
{
    ZRFileIO& files = *g_App->fileIO;
    files.SetBasePath(device, directory);
    ZR_FP* const file = files.Open(device, fileName, kOpenRead | kOpenBinary);
    if (!file) {
        TargaError = Error::OpenFailed;
        return std::nullopt;
    }

    // The file is read at once, without the load screen. A member of an archive is read through the archive's
    // handle, which only starts the read: decoding before it is over would decode whatever the buffer held.
    const FileData data(*g_App->mainHeap, file->size);
    const auto size = static_cast<int32_t>(file->size);
    int32_t read = size == 0 ? 0 : data ? files.Read(file, data.Data(), size) : -1;
    if (read > 0 && file->busy) {
        files.WaitForAsyncIOCompletion(file);
        read = file->Failed() ? -1 : size;
    }
    files.Close(file);
    if (read != size) {
        TargaError = Error::OpenFailed;
        ReportBadFile(fileName, data || size == 0 ? "could not be read" : "does not fit in memory");
        return std::nullopt;
    }

    std::optional<TargaImage> image = LoadFromMemory(data.Bytes(), format);
    if (!image)
        ReportBadFile(fileName, Explain(TargaError));
    return image;
}

std::optional<TargaImage> Targa::LoadCompressed(const char* device, const char* directory, const char* /*fileName*/,
                                                TargaFormat /*format*/)
{
    g_App->fileIO->SetBasePath(device, directory);
    return std::nullopt;
}

std::optional<TargaImage> Targa::LoadFromMemory(std::span<const uint8_t> data, TargaFormat format, bool useSecondHeap)
{
    TargaImage image;
    const Error error = Decode(data, format, useSecondHeap ? *g_App->secondHeap : *g_App->mainHeap, image);
    if (error == Error::None)
        return image;
    TargaError = error;
    return std::nullopt;
}
