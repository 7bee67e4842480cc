#pragma once

#include "host/graphics/pipeline/DrawQueue.h"
#include "host/graphics/pipeline/Image.h"
#include "host/graphics/pipeline/Texels.h"

#include <map>

namespace host {

/// A number greater than every one before it. Texture objects and the cache's checks are dated with these.
uint64_t NextTextureSerial();

/// The images that stand for the program's textures, found by the address of their texels, and the eight maps.
///
/// An image is checked against its memory, by a hash, when it is loaded through an object that is newer than its last
/// check or after that memory was flushed. It goes when its memory has come to hold another texture, so the cache
/// never outgrows the heaps that it mirrors.
class TextureCache {
public:
    explicit TextureCache(DrawQueue& draws);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    void LoadPalette(const GXTlutObj& object);
    void Load(const GXTexObj& object, int map);

    TextureBinding GetBinding(int map) const;

    /// In the console's texels, however fine the image is.
    Size GetSize(int map) const;

    /// The image that is to receive a copy of the frame buffer, and to stand for `texels` from now on.
    Image& ClaimForCopy(void* texels, Size size, GXTexFormat format);

    /// Writes a copy into the memory that it stands for.
    void ReadBackCopy(void* texels);

    void MemoryChanged(const void* start, size_t size);
    void EndFrame() { ++m_frame; }

private:
    struct Description {
        Size size{1, 1};
        GXTexFormat format = GXTexFormat::RGBA8;
        int levels = 1;
        size_t paletteHash = 0;

        bool operator==(const Description&) const = default;
        size_t Bytes() const;
    };

    struct Texture {
        Description description;
        size_t bytes = 0;
        Image image;
        size_t contentHash = 0;
        uint64_t checkedAt = 0;  ///< A serial; 0 when the memory has been flushed since.
        uint64_t copyMark = 0;   ///< What a copy has written at the start of its memory; 0 for decoded texels.
        uint32_t lastUsed = 0;   ///< A frame.
    };

    struct SamplerState {
        GXWrapMode wrapS, wrapT;
        GXTexFilter minFilter, magFilter;
        bool mipmapped;
        float minLod;

        auto operator<=>(const SamplerState&) const = default;  // NOLINT(modernize-use-nullptr)
    };

    struct Map {
        const Texture* texture;
        uint32_t sampler;
    };

    using Textures = std::multimap<const uint8_t*, Texture>;

    Texture& Resolve(const GXTexObj& object);
    Description Describe(const GXTexObj& object) const;
    Texture* FindCopy(const uint8_t* texels);
    Texture* FindDecoded(const uint8_t* texels, const Description& description);
    Texture& Insert(const uint8_t* texels, const Description& description);
    Textures::iterator Erase(Textures::iterator entry);
    void Upload(const uint8_t* texels, Texture& texture);
    uint32_t GetSampler(const SamplerState& state);

    DrawQueue& m_draws;
    Textures m_textures;
    Texture m_white;
    std::map<SamplerState, uint32_t> m_samplers;
    std::array<Map, kMaxMaps> m_maps{};
    Palette m_palette{};
    size_t m_paletteHash = 0;
    std::vector<GXColor> m_decoded;
    uint32_t m_frame = 0;
};

}  // namespace host
