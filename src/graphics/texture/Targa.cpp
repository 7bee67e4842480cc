#include "graphics/texture/Targa.h"

#include "graphics/Color.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/ZRFileIO.h"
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

Error Check(const Header& header)
{
    const ImageKind kind = header.Kind();
    if (header.PixelCount() == 0)
        return Error::NoPixels;
    if (header.type == 0)
        return Error::NoImageData;
    if (header.hasMap && kind == ImageKind::Grey)
        return Error::GreyWithColorMap;
    if (header.hasMap ? !IsColorDepth(header.mapDepth) : kind == ImageKind::Mapped)
        return Error::BadColorMap;
    if (kind == ImageKind::None || kind > ImageKind::Grey)
        return Error::BadImageType;
    const bool knownDepth = kind == ImageKind::TrueColor ? IsColorDepth(header.depth) : header.depth <= 16;
    return knownDepth ? Error::None : Error::BadPixels;
}

size_t BytesFor(int bits)
{
    return std::max((bits + 7) / 8, 1);
}

uint32_t ReadValue(ByteReader& in, int bits)
{
    uint32_t value = 0;
    for (size_t i = 0; i < BytesFor(bits); ++i)
        value |= uint32_t{in.U8()} << 8 * i;
    return value;
}

Color ToColor(uint32_t value, int bits, int alphaBits)
{
    // Both factors fall just short, so that a full channel becomes 254.
    const auto five = [&](int shift) { return Saturate<uint8_t>(static_cast<float>(value >> shift & 31) * 8.2258f); };
    const auto six = [&](int shift) { return Saturate<uint8_t>(static_cast<float>(value >> shift & 63) * 4.0476f); };
    const auto byte = [&](int shift) { return static_cast<uint8_t>(value >> shift); };

    if (bits >= 24)
        return {byte(16), byte(8), byte(0), bits == 32 && alphaBits != 0 ? byte(24) : uint8_t{255}};
    if (bits == 15 || alphaBits == 1)
        return {five(10), five(5), five(0)};
    return {five(11), six(5), five(0)};
}

/// Gives an image's pixels in the order of the file. Whatever is wrong with them fails the reader.
class PixelSource {
public:
    PixelSource(const Header& header, ByteReader& in) : m_header(header), m_in(in)
    {
        in.Skip(header.idLength);
        if (header.hasMap)
            m_map = in.Bytes(header.mapLength * BytesFor(header.mapDepth));
    }

    Color Next()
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
    Color Read()
    {
        const uint32_t value = ReadValue(m_in, m_header.depth);
        const int alphaBits = m_header.descriptor & kAlphaBitsMask;
        if (m_header.Kind() == ImageKind::TrueColor)
            return ToColor(value, m_header.depth, alphaBits);

        if (m_header.Kind() == ImageKind::Grey) {
            const auto grey = static_cast<uint8_t>(value);
            return {grey, grey, grey, static_cast<uint8_t>(m_header.depth == 16 ? value >> 8 : 255)};
        }

        const uint32_t index = value - m_header.mapStart;
        if (!m_in.Require(index < m_header.mapLength, "a pixel is not in the colour map"))
            return Color::Black;
        ByteReader entry(m_map.subspan(index * BytesFor(m_header.mapDepth)));
        return ToColor(ReadValue(entry, m_header.mapDepth), m_header.mapDepth, alphaBits);
    }

    const Header& m_header;
    ByteReader& m_in;
    std::span<const uint8_t> m_map;
    int m_leftInPacket = 0;
    std::optional<Color> m_run;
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

    PixelSource source(header, in);
    for (size_t row = 0; row < header.height && in.Ok(); ++row) {
        const size_t y = header.descriptor & kTopToBottom ? row : header.height - 1 - row;
        for (size_t column = 0; column < header.width; ++column) {
            const size_t x = header.descriptor & kRightToLeft ? header.width - 1 - column : column;
            const Color color = source.Next();
            const uint8_t bytes[] = {color.a, color.r, color.g, color.b};
            std::copy(std::end(bytes) - pixelSize, std::end(bytes), &image.pixels[(y * header.width + x) * pixelSize]);
        }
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
    FileReader file(device, directory, fileName);
    const FileData data = file ? file.ReadAll() : FileData();
    if (!data) {
        TargaError = Error::OpenFailed;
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
