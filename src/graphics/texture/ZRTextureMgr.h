#pragma once

#include "graphics/texture/TextureSet.h"

/// A texture that is to be made at run time.
struct TextureInfo {
    uint16_t width = 0;
    uint16_t height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    TextureClass textureClass = TextureClass::Alpha;
    _TEXTURE_TARGET target = _TEXTURE_TARGET::Plain;
    uint8_t* data = nullptr;           ///< Tiled texels that stay the caller's. Without them it starts as zeros.
    const uint8_t* palette = nullptr;  ///< Likewise the caller's; makes the texels indices.
    bool keepData = false;             ///< Allocate no texels: a render target will supply them.
    bool create = true;                ///< False only describes the texture, which then cannot be drawn.
};

/// Owns the texture sets, and finds textures by name or by their set's index and their own.
///
/// Unloading a set moves the later sets down by one. Wherever indices are given back, a failure gives -1 for both.
class ZRTextureMgr {
public:
    bool Init();

    /// Unloads every set. Lookups and unloading stay harmless afterwards.
    bool Shutdown();

    /// Loads a ".TEX" file of "DATA_WII/TEXTURES"; null on failure. A name that is taken gives a second set, which no
    /// lookup by name reaches: ask FindSet first.
    TextureSet* LoadTextureSet(const char* device, const char* setName, const char* fileName);

    /// An empty set; null when the name is taken.
    TextureSet* CreateTextureSet(const char* name);

    /// Destroys the set with its textures, whatever its reference count.
    bool UnloadTextureSet(std::string_view setName);
    bool UnloadAllTextureSets();

    /// False, and the texture is destroyed, when there is no such set or it is full.
    bool AddTextureToSet(std::string_view setName, std::unique_ptr<Texture> texture, int32_t* setIndex = nullptr,
                         int32_t* textureIndex = nullptr);

    TextureSet* FindSet(std::string_view name, int32_t* index = nullptr) const { return m_sets.Find(name, index); }

    Texture* GetTexture(std::string_view setName, const char* textureName, int32_t* setIndex = nullptr,
                        int32_t* textureIndex = nullptr) const;

    /// From the earliest set that has the name, which may be null.
    Texture* GetTexture(const char* textureName, int32_t* setIndex = nullptr, int32_t* textureIndex = nullptr) const;

    /// Null when there is none, except that a texture index of -1 means the set's last texture.
    Texture* GetTexture(int32_t setIndex, int32_t textureIndex) const;

    /// Never null. The texture belongs to no set.
    std::unique_ptr<Texture> CreateTexture(const char* name, const TextureInfo& info) const;

    /// Describes six square faces whose edge is the width. This console cannot draw them.
    std::unique_ptr<Texture> CreateCubeTexture(const char* name, const TextureInfo& info) const;

    /// 8 x 8 texels of opaque white.
    std::unique_ptr<Texture> CreateNULLTexture(const char* name) const;

    /// A texture from a TGA file in a folder of the disc; null on failure.
    std::unique_ptr<Texture> LoadTextureTGA(const char* fileName, const char* directory, const char* textureName) const;

private:
    TextureSet* Keep(std::unique_ptr<TextureSet> set);

    NamedList<TextureSet> m_sets;
};
