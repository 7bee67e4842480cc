/*
 * Keeps GL images for textures in the program's memory and decides when they must be decoded
 * again. Load resolves an object to a frame buffer copy, to a decoded image or to plain white, and
 * stores it in a map together with a sampler. Copies are recognised by a mark written into their
 * memory, decoded images by their description and a hash of their texels. Draws still in the queue
 * may refer to an image, so the queue is flushed before an image is replaced or erased.
 */
#include "host/graphics/pipeline/TextureCache.h"

#include "host/graphics/GraphicsCounters.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

namespace host {
namespace {

/// Joined with a serial, this makes a mark that no texels are going to hold by chance.
constexpr uint64_t kCopyMarkPattern = 0xC0F1'ED7E'0000'0000;

// Good for comparison within one run, which is as far as the standard library promises equal
// results.
size_t Hash(const void* bytes, size_t size)
{
    return std::hash<std::string_view>{}({static_cast<const char*>(bytes), size});
}

// The ranges exclude their ends, so neighbours do not overlap: 0x100 with 0x20 bytes and 0x120 are
// apart. The addresses are compared as integers because `<` on unrelated pointers has no specified
// order.
bool Overlap(const void* first, size_t firstSize, const void* second, size_t secondSize)
{
    const auto a = reinterpret_cast<uintptr_t>(first);
    const auto b = reinterpret_cast<uintptr_t>(second);
    return a < b + secondSize && b < a + firstSize;
}

// A side never shrinks below 1: level 2 of 8 x 2 is 2 x 1.
Size LevelSize(Size size, int level)
{
    return {std::max(size.width >> level, 1), std::max(size.height >> level, 1)};
}

GLint ToGl(GXWrapMode mode)
{
    if (mode == GXWrapMode::Clamp)
        return GL_CLAMP_TO_EDGE;
    return mode == GXWrapMode::Repeat ? GL_REPEAT : GL_MIRRORED_REPEAT;
}

GLint ToGl(GXTexFilter filter, bool mipmapped)
{
    if (filter == GXTexFilter::Nearest)
        return mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    return mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

}  // namespace

// The first serial is 1, which leaves 0 for a check that is older than any object.
uint64_t NextTextureSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}

// Resolve hashes this many bytes, and MemoryChanged and Insert compare this range, so it has to
// span all the levels that Upload reads.
size_t TextureCache::Description::Bytes() const
{
    return GXGetTexBufferSize(static_cast<uint16_t>(size.width), static_cast<uint16_t>(size.height), format, true,
                              static_cast<uint8_t>(levels));
}

TextureCache::TextureCache(DrawQueue& draws) : m_draws(draws)
{
    m_white.image.Fill({255, 255, 255, 255});
    // This gives every map a texture and a sampler from the start, so GetBinding and GetSize can
    // follow the pointer without a test for null.
    for (int map = 0; map < kMaxMaps; ++map)
        Load({}, map);
}

// The map holds bare GL names, which nothing else would release. The GL context must still be
// current here.
TextureCache::~TextureCache()
{
    for (const auto& [state, sampler] : m_samplers)
        glDeleteSamplers(1, &sampler);
}

// Has to come before the Load of a texture that uses the palette. The hash becomes part of the
// description of Index8 textures, so the same indices under another palette get an image of their
// own; maps already loaded keep theirs.
void TextureCache::LoadPalette(const GXTlutObj& object)
{
    m_palette = DecodePalette(object);
    m_paletteHash = Hash(m_palette.data(), sizeof m_palette);
}

void TextureCache::Load(const GXTexObj& object, int map)
{
    Texture& texture = Resolve(object);
    texture.lastUsed = m_frame;
    // This goes by the image and not by the object: a copy has a single level even if the object
    // asks for more, and a mipmap filter would then find the texture incomplete.
    const bool mipmapped = texture.description.levels > 1;
    m_maps[map] = {&texture, GetSampler({object.wrapS, object.wrapT, object.minFilter, object.magFilter, mipmapped,
                                         mipmapped ? object.minLod : 0.0f})};
}

TextureBinding TextureCache::GetBinding(int map) const
{
    return {m_maps[map].texture->image.Name(), m_maps[map].sampler};
}

Size TextureCache::GetSize(int map) const
{
    return m_maps[map].texture->description.size;
}

// A copy already at this address is reused, mark and all, with just its description renewed. For a
// new one the mark is written over the first eight bytes of `texels`; FindCopy trusts the image as
// long as they stay there.
Image& TextureCache::ClaimForCopy(void* texels, Size size, GXTexFormat format)
{
    const auto* address = static_cast<const uint8_t*>(texels);
    const Description description{size, format};
    Texture* copy = FindCopy(address);
    if (!copy) {
        copy = &Insert(address, description);
        copy->copyMark = kCopyMarkPattern ^ NextTextureSerial();
        std::memcpy(texels, &copy->copyMark, sizeof copy->copyMark);
    }
    copy->description = description;
    copy->bytes = description.Bytes();
    copy->lastUsed = m_frame;
    return copy->image;
}

void TextureCache::ReadBackCopy(void* texels)
{
    const Texture* copy = FindCopy(static_cast<const uint8_t*>(texels));
    if (!copy)
        return;

    const std::vector<GXColor> fine = copy->image.Download();
    const Size from = copy->image.GetSize();
    const Size to = copy->description.size;
    m_decoded.resize(static_cast<size_t>(to.width) * to.height);
    for (int y = 0; y < to.height; ++y) {
        // Takes the row at the centre of each texel: from 960 rows down to 480, row 0 reads 1 *
        // 960 / 960 = 1 and row 1 reads 3.
        const int row = (2 * y + 1) * from.height / (2 * to.height);
        for (int x = 0; x < to.width; ++x)
            m_decoded[y * to.width + x] = fine[row * from.width + (2 * x + 1) * from.width / (2 * to.width)];
    }
    EncodeTexels(m_decoded, to.width, to.height, copy->description.format, static_cast<uint8_t*>(texels));
    // The encoded texels have overwritten the mark, so this erases the copy, and `copy` must not
    // be used afterwards. The next Load decodes the memory like any other.
    MemoryChanged(texels, copy->bytes);
}

// A decoded image stays, but is dated 0 so that its next Load hashes the memory again. A copy goes
// at once, since its image no longer stands for what the memory holds.
void TextureCache::MemoryChanged(const void* start, size_t size)
{
    for (auto entry = m_textures.begin(); entry != m_textures.end();) {
        auto& [texels, texture] = *entry;
        const bool changed = Overlap(texels, texture.bytes, start, size);
        if (changed)
            texture.checkedAt = 0;
        entry = changed && texture.copyMark ? Erase(entry) : std::next(entry);
    }
}

TextureCache::Texture& TextureCache::Resolve(const GXTexObj& object)
{
    const auto* texels = static_cast<const uint8_t*>(object.texels);
    if (!texels || object.width == 0 || object.height == 0)
        return m_white;
    // Copies come first, because their memory holds a mark and no texels that could be decoded.
    if (Texture* copy = FindCopy(texels))
        return *copy;

    const Description description = Describe(object);
    Texture* const known = FindDecoded(texels, description);
    // An image checked at 12 serves an object dated 9 without hashing; an object dated 15 has it
    // checked again.
    if (known && known->checkedAt > object.serial)
        return *known;

    Texture& texture = known ? *known : Insert(texels, description);
    const size_t hash = Hash(texels, texture.bytes);
    if (!known || hash != texture.contentHash) {
        // Queued draws may still need the old contents. A newly inserted image has none waiting
        // for it.
        if (known)
            m_draws.Flush();
        Upload(texels, texture);
    }
    texture.contentHash = hash;
    texture.checkedAt = NextTextureSerial();
    return texture;
}

TextureCache::Description TextureCache::Describe(const GXTexObj& object) const
{
    // The full chain ends at 1 x 1: a longer side of 64 has a bit width of 7, so its last level is
    // 6. With a maxLod of 3.5 that makes 1 + 3 levels. Resolve has already turned away sides of 0,
    // which would put the upper limit below zero.
    const auto lastLevel = static_cast<float>(std::bit_width(std::max(object.width, object.height)) - 1);
    const int furtherLevels = object.mipmapped ? static_cast<int>(std::clamp(object.maxLod, 0.0f, lastLevel)) : 0;
    return {{object.width, object.height},
            object.format,
            1 + furtherLevels,
            object.format == GXTexFormat::Index8 ? m_paletteHash : 0};
}

TextureCache::Texture* TextureCache::FindCopy(const uint8_t* texels)
{
    for (auto [entry, end] = m_textures.equal_range(texels); entry != end; ++entry) {
        Texture& texture = entry->second;
        if (!texture.copyMark)
            continue;
        if (std::memcmp(texels, &texture.copyMark, sizeof texture.copyMark) == 0)
            return &texture;
        // Something else has been written over the mark, so the image is out of date. Erasing
        // invalidates `entry`, hence the break; no second copy can follow, as ClaimForCopy inserts
        // one only when none is found here.
        Erase(entry);
        break;
    }
    return nullptr;
}

TextureCache::Texture* TextureCache::FindDecoded(const uint8_t* texels, const Description& description)
{
    for (auto [entry, end] = m_textures.equal_range(texels); entry != end; ++entry) {
        if (!entry->second.copyMark && entry->second.description == description)
            return &entry->second;
    }
    return nullptr;
}

TextureCache::Texture& TextureCache::Insert(const uint8_t* texels, const Description& description)
{
    // Textures in use may well share memory: the same indices under two palettes, say.
    const size_t bytes = description.Bytes();
    // Walks the whole map, because an overlapping texture may begin at another address. One last
    // used in frame 10 is spared in frame 11 and idle from frame 12.
    for (auto entry = m_textures.begin(); entry != m_textures.end();) {
        const bool idle = m_frame - entry->second.lastUsed > 1;
        entry = idle && Overlap(entry->first, entry->second.bytes, texels, bytes) ? Erase(entry) : std::next(entry);
    }

    // The texture is built in place, and a multimap never moves its elements, so the pointers in
    // m_maps stay valid as others come and go. The caller has to set lastUsed.
    Texture& texture = m_textures.emplace(std::piecewise_construct, std::tuple(texels), std::tuple())->second;
    texture.description = description;
    texture.bytes = bytes;
    return texture;
}

TextureCache::Textures::iterator TextureCache::Erase(Textures::iterator entry)
{
    m_draws.Flush();
    // Maps that still show this texture fall back to white, or they would point to a destroyed
    // one.
    for (Map& map : m_maps) {
        if (map.texture == &entry->second)
            map.texture = &m_white;
    }
    return m_textures.erase(entry);
}

// The levels follow one another in memory, each in whole tiles: for I4, 16 x 16 takes 128 bytes, 8
// x 8 takes 32, and 4 x 4 still takes 32. Indices are looked up in the current palette, the one
// whose hash Describe has just put in the description.
void TextureCache::Upload(const uint8_t* texels, Texture& texture)
{
    const Description& description = texture.description;
    for (int level = 0; level < description.levels; ++level) {
        const Size size = LevelSize(description.size, level);
        m_decoded.resize(static_cast<size_t>(size.width) * size.height);
        DecodeTexels(texels, size.width, size.height, description.format, m_palette, m_decoded);
        texture.image.Upload(level, size, m_decoded);
        texels += TiledSize(size.width, size.height, description.format);
    }
    ++g_graphicsCounters.texturesUploaded;
}

uint32_t TextureCache::GetSampler(const SamplerState& state)
{
    uint32_t& sampler = m_samplers[state];
    // A state not seen before gets a 0 from the map, a name that GL never gives out. `sampler` is
    // a reference, so the new name is stored straight into the map.
    if (sampler == 0) {
        glGenSamplers(1, &sampler);
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, ToGl(state.wrapS));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, ToGl(state.wrapT));
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, ToGl(state.minFilter, state.mipmapped));
        // Magnification has no mipmap filters in GL, so this passes false whatever the state says.
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, ToGl(state.magFilter, false));
        if (state.minLod > 0)
            glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, state.minLod);
    }
    return sampler;
}

}  // namespace host
