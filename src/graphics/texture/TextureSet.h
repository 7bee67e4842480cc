#pragma once

#include "graphics/texture/TextureEntry.h"
#include "platform/util/NamedList.h"

/// Textures that are loaded and unloaded together.
class TextureSet {
public:
    static constexpr int32_t kMaxTextures = 199;

    /// An empty set. Keeps the first 15 characters of the name.
    explicit TextureSet(std::string_view name);

    /// Destroys the textures, then frees the blocks that they point into.
    ~TextureSet();

    /// Fills the set from a texture-set file. A failure has been reported, under `fileName`.
    bool Load(FileReader& file, const char* fileName);

    const char* GetName() const { return m_name; }
    int32_t GetTextureCount() const { return m_textures.GetCount(); }

    /// The texture's index, or -1 when the set is full.
    int32_t AddTexture(std::unique_ptr<Texture> texture) { return m_textures.Add(std::move(texture)); }

    /// Null, with an index of -1, when the set has no such texture.
    Texture* FindTexture(std::string_view name, int32_t* index = nullptr) const { return m_textures.Find(name, index); }
    Texture* GetTexture(std::string_view name) const { return FindTexture(name); }

    /// Null for an index outside the set, except that -1 means the last texture.
    Texture* GetTexture(int32_t index) const { return m_textures.Get(index == -1 ? GetTextureCount() - 1 : index); }

    /// For a service that keeps pointers to the textures: no scene and no script unloads the set after this.
    void Pin() { ++referenceCount; }

    /// The texels and palettes of a loaded set, which its textures point into.
    TextureBlocks& GetBlocks() { return m_blocks; }

    int32_t referenceCount = 0;   ///< The scenes that use the set, and its pins. The engine acts on the count.
    uint32_t pixelBlockSize = 0;  ///< As the file's header gives them.
    uint32_t paletteBlockSize = 0;

private:
    char m_name[16] = {};
    TextureBlocks m_blocks;
    NamedList<Texture> m_textures{kMaxTextures + 1};
};
