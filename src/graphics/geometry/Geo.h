#pragma once

#include "graphics/Color.h"
#include "graphics/texture/Texture.h"
#include "platform/core/HeapArray.h"
#include "platform/util/math/BBox.h"

class ByteReader;
class TextureSet;

/// The graphics hardware reads an array of these as it stands.
struct GeoVertex {
    Vector3 position;
    Vector3 normal;
    Color color;
    Vector2 texCoord;
};

/// The bones that move one vertex. Nothing here is checked: a mesh is bound to a skeleton only when it is drawn.
struct GeoSkin {
    static constexpr uint32_t kMaxInfluences = 4;

    uint32_t influenceCount;
    uint8_t bones[kMaxInfluences];
    float weights[kMaxInfluences];
};

struct GeoMesh {
    HeapArray<GeoVertex> vertices;
    HeapArray<uint16_t> indices;    ///< One triangle strip. Every index names a vertex.
    HeapArray<GeoSkin> skin;        ///< One for each vertex, or none at all.
    HeapArray<GeoVertex> deformed;  ///< The latest skinned pose; the vertices themselves until there has been one.
};

/// A part of a geometry that is drawn in one go.
class SubGeo {
public:
    static constexpr int32_t kMaxTextures = 4;

    const BBox& GetBBox() const { return m_box; }
    GeoMesh& GetMesh() { return m_mesh; }
    const GeoMesh& GetMesh() const { return m_mesh; }

    /// At least 1: the null texture stands in for one that is missing. Only the first is drawn.
    int32_t GetTextureCount() const { return m_textureCount; }
    Texture* GetTexture(int32_t index) const { return m_textures[index].texture; }
    _TEXTURE_WRAP_MODE GetWrapMode(int32_t index) const { return m_textures[index].wrapMode; }

    /// Puts the null texture in the place of any that belongs to the set.
    void ForgetTextures(const TextureSet& set);

    /// One of the two numbers that the file keeps with a texture.
    float GetTextureData(int32_t texture, int32_t k) const { return m_textures[texture].data[k]; }

    uint32_t sequenceNumber = 0;  ///< Its place among all the sub-geometries that were ever loaded.

private:
    friend class Geo;

    struct TextureSlot {
        Texture* texture = nullptr;
        _TEXTURE_WRAP_MODE wrapMode = _TEXTURE_WRAP_MODE::Repeat;
        float data[2] = {};
    };

    bool Read(ByteReader& image, const char* textureSetName);
    void ReadTextures(ByteReader& image, const char* textureSetName);

    BBox m_box;
    int32_t m_textureCount = 0;
    std::array<TextureSlot, kMaxTextures> m_textures;
    GeoMesh m_mesh;
};

/// A named model. Its textures are bound when it is loaded; one that is unloaded first becomes the null texture.
class Geo {
public:
    static constexpr int32_t kMaxSubGeos = 4;

    /// Decodes a geometry's image, taking its textures from the named set or, without a name, from any. Null when the
    /// reader has failed.
    static std::unique_ptr<Geo> CreateFromData(ByteReader& image, const char* textureSetName);

    const char* GetName() const { return m_name; }
    const BBox& GetBBox() const { return m_box; }

    int32_t GetTotalSubGeoCount() const { return m_subGeoCount; }
    SubGeo* GetSubGeoAtIndex(int32_t index) { return &m_subGeos[index]; }
    std::span<SubGeo> GetSubGeos() { return std::span(m_subGeos).first(m_subGeoCount); }

private:
    char m_name[36] = {};
    BBox m_box;
    int32_t m_subGeoCount = 0;
    std::array<SubGeo, kMaxSubGeos> m_subGeos;
};
