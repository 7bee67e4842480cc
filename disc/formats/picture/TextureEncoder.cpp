/*
 * Turns an image into tiled texels, with one run of bytes for each mip level, and a palette for
 * the indexed formats. EncodeTexture checks the size and passes the image, then its successive
 * halvings, to a single Encoder. The compressed format goes through CompressBlock, and the others
 * through EncodeTile. Indexed texels add their colours to the shared palette as they are met, so
 * the palette is read after the last level. 16-bit values are stored with the high byte first.
 */
#include "disc/formats/picture/TextureEncoder.h"

#include "disc/formats/Require.h"

#include <algorithm>

namespace disc {
namespace {

// Scales 0..255 to the narrower range and rounds to the nearest step. At 5 bits, 128 gives (128 *
// 31 + 127) / 255 = 16, and 255 gives 31.
int Narrow(int channel, int bits)
{
    return (channel * ((1 << bits) - 1) + 127) / 255;
}

int Intensity(Color c)
{
    // The weights add up to 256, so white stays at 255 and grey keeps its value.
    return (77 * c.r + 150 * c.g + 29 * c.b + 128) / 256;
}

int ToRGB565(Color c)
{
    return Narrow(c.r, 5) << 11 | Narrow(c.g, 6) << 5 | Narrow(c.b, 5);
}

int ToRGB5A3(Color c)
{
    // The top bit tells the two layouts apart. An alpha of 237 or more rounds to 7 and is dropped,
    // which leaves five bits for each colour channel; a lower one takes three bits, and the
    // channels get four.
    if (Narrow(c.a, 3) == 7)
        return 0x8000 | Narrow(c.r, 5) << 10 | Narrow(c.g, 5) << 5 | Narrow(c.b, 5);
    return Narrow(c.a, 3) << 12 | Narrow(c.r, 4) << 8 | Narrow(c.g, 4) << 4 | Narrow(c.b, 4);
}

void Append16(Bytes& out, int value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

/// The texels of a rectangle, row by row.
using Tile = std::vector<Color>;

void Cut(const Image& image, int left, int top, int width, int height, Tile& tile)
{
    tile.resize(width * height);
    // The rectangle may reach past the image: a picture 10 wide has a second 8-wide tile with
    // columns 8 to 15, so Sample is also asked for texels beyond the edge.
    for (int i = 0; i < width * height; ++i)
        tile[i] = image.Sample(left + i % width, top + i / width);
}

int DistanceSquared(Color a, Color b)
{
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

Color Between(Color a, Color b, int eighths)
{
    // Going from 0 to 80 by 3 eighths gives 30. The alpha is not mixed, as colours are compared
    // without it.
    const auto mix = [&](int from, int to) { return static_cast<uint8_t>((from * (8 - eighths) + to * eighths) / 8); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

bool IsSolid(Color c)
{
    return c.a >= 128;
}

/// The two solid colours of a block that lie farthest apart.
std::pair<Color, Color> Extremes(const Tile& block)
{
    // A block without a solid texel keeps this pair, whose colours are then never chosen.
    std::pair extremes{Color::Black, Color::Black};
    // Starting below zero lets a distance of 0 win, so a block of one colour yields that colour
    // and not black.
    int farthest = -1;
    for (const Color a : block) {
        for (const Color b : block) {
            if (IsSolid(a) && IsSolid(b) && DistanceSquared(a, b) > farthest) {
                farthest = DistanceSquared(a, b);
                extremes = {a, b};
            }
        }
    }
    return extremes;
}

/// The order of a block's two colours tells its kind: the greater first gives two colours between them, and the lesser
/// first gives one, and transparency.
void CompressBlock(const Tile& block, Bytes& out)
{
    constexpr int kTransparent = 3;
    auto [first, second] = Extremes(block);
    const bool wantsFour = std::all_of(block.begin(), block.end(), IsSolid);
    // A block with a transparent texel needs the lesser or an equal code first, and a fully solid
    // one the greater. The 16-bit codes are compared, because they are what gets stored.
    if ((ToRGB565(first) > ToRGB565(second)) != wantsFour)
        std::swap(first, second);
    Append16(out, ToRGB565(first));
    Append16(out, ToRGB565(second));

    // Two colours may narrow to the same code even in a solid block, so the choice follows the
    // codes and not wantsFour. Solid texels then use indices 0 to 2, which leaves 3 to
    // transparency.
    const Tile choices = ToRGB565(first) > ToRGB565(second)
                             ? Tile{first, second, Between(first, second, 3), Between(first, second, 5)}
                             : Tile{first, second, Between(first, second, 4)};
    for (size_t i = 0; i < block.size(); ++i) {
        const auto isNearer = [&](Color a, Color b) {
            return DistanceSquared(a, block[i]) < DistanceSquared(b, block[i]);
        };
        const auto nearest = std::min_element(choices.begin(), choices.end(), isNearer) - choices.begin();
        if (i % 4 == 0)
            out.push_back(0);
        // Four texels share a byte, the first in the top bits: indices 0, 1, 2, 3 give 0x1B.
        out.back() = static_cast<uint8_t>(out.back() << 2 | (IsSolid(block[i]) ? nearest : kTransparent));
    }
}

/// Encodes the levels of one texture, which share a palette.
class Encoder {
public:
    explicit Encoder(TexelFormat format) : m_format(format) {}

    Bytes Encode(const Image& image)
    {
        const bool isWide =
            m_format != TexelFormat::RGBA8 && m_format != TexelFormat::RGB565 && m_format != TexelFormat::IA8;
        // A tile takes 32 bytes in these sizes, such as 8x4 texels of one byte or 4x4 of two,
        // except in RGBA8, where it takes 64.
        const int width = isWide ? 8 : 4;
        const int height = m_format == TexelFormat::Compressed ? 8 : 4;

        Bytes out;
        Tile tile;
        for (int y = 0; y < image.Height(); y += height) {
            for (int x = 0; x < image.Width(); x += width) {
                if (m_format != TexelFormat::Compressed) {
                    Cut(image, x, y, width, height, tile);
                    EncodeTile(tile, out);
                    continue;
                }
                // An 8x8 tile holds four 4x4 blocks: top left, top right, bottom left, bottom
                // right.
                for (int block = 0; block < 4; ++block) {
                    Cut(image, x + block % 2 * 4, y + block / 2 * 4, 4, 4, tile);
                    CompressBlock(tile, out);
                }
            }
        }
        return out;
    }

    Bytes Palette() const
    {
        Bytes out;
        for (const int entry : m_palette)
            Append16(out, entry);
        // A palette that is used at all is filled up with zeros to its full 512 bytes.
        out.resize(m_palette.empty() ? 0 : kPaletteSize * 2);
        return out;
    }

private:
    static constexpr size_t kPaletteSize = 256;

    void EncodeTile(const Tile& tile, Bytes& out)
    {
        for (const Color c : tile) {
            if (m_format == TexelFormat::RGBA8)
                Append16(out, c.a << 8 | c.r);
            else if (m_format == TexelFormat::RGB565)
                Append16(out, ToRGB565(c));
            else if (m_format == TexelFormat::IA8)
                Append16(out, c.a << 8 | Intensity(c));
            else if (m_format == TexelFormat::IA4)
                out.push_back(static_cast<uint8_t>(Narrow(c.a, 4) << 4 | Narrow(Intensity(c), 4)));
            else
                out.push_back(IndexOf(m_format == TexelFormat::IndexedRGB565 ? ToRGB565(c) : ToRGB5A3(c)));
        }
        // The tile's 16 alpha and red pairs come first, and its green and blue pairs follow as a
        // second half.
        if (m_format == TexelFormat::RGBA8) {
            for (const Color c : tile)
                Append16(out, c.g << 8 | c.b);
        }
    }

    uint8_t IndexOf(int entry)
    {
        const size_t index = std::find(m_palette.begin(), m_palette.end(), entry) - m_palette.begin();
        // A new colour would get index 256 once the palette is full. Refusing it before the
        // insertion keeps the index within a byte.
        Require(index < kPaletteSize, "an indexed texture has more than 256 colours");
        if (index == m_palette.size())
            m_palette.push_back(entry);
        return static_cast<uint8_t>(index);
    }

    TexelFormat m_format;
    std::vector<int> m_palette;
};

/// In the order of TexelFormat.
constexpr struct {
    TextureFormat code;
    TextureClass opaque;
    // RGB565 stores no alpha, so both its classes are opaque, even for an image with transparency.
    TextureClass translucent;
} kCodes[] = {
    {TextureFormat::RGBA8, TextureClass::Opaque, TextureClass::Alpha},
    {TextureFormat::RGB565, TextureClass::Opaque, TextureClass::Opaque},
    {TextureFormat::Compressed, TextureClass::Opaque, TextureClass::Alpha},
    {TextureFormat::Intensity8, TextureClass::Opaque, TextureClass::Alpha},
    {TextureFormat::Intensity16, TextureClass::Opaque, TextureClass::Alpha},
    {TextureFormat::IndexedRGB565, TextureClass::PaletteOpaque, TextureClass::PaletteOpaque},
    {TextureFormat::IndexedRGB5A3, TextureClass::PaletteOpaque, TextureClass::PaletteAlpha},
};

}  // namespace

EncodedTexture EncodeTexture(std::string name, const Image& image, TexelFormat format, int mipLevels)
{
    const auto [shorter, longer] = std::minmax({image.Width(), image.Height()});
    Require(shorter >= 1 && longer <= kMaxTextureSize && mipLevels >= 1 && mipLevels <= kMaxMipLevels,
            "the texture " + name + " has an impossible size");

    // The format's number is the index here, so a new TexelFormat needs its row at the same place
    // in kCodes.
    const auto& codes = kCodes[static_cast<size_t>(format)];
    EncodedTexture texture{.name = std::move(name),
                           .width = image.Width(),
                           .height = image.Height(),
                           .format = codes.code,
                           .textureClass = image.IsOpaque() ? codes.opaque : codes.translucent};

    Encoder encoder(format);
    Image level = image;
    for (int i = 0; i < mipLevels; ++i) {
        // Level 0 is the image itself, and later ones are halved from the level before.
        if (i > 0)
            level = level.Halved();
        texture.levels.push_back(encoder.Encode(level));
    }
    texture.palette = encoder.Palette();
    return texture;
}

}  // namespace disc
