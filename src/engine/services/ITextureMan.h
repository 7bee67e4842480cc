#pragma once

#include <cstdint>

class Texture;

/// A handle on a texture: plain data that a record may keep.
///
/// It names the texture by its set's place among the loaded sets and its own place in the set. Once that set or an
/// earlier one has been unloaded, it stands for whatever lies there then, or for nothing.
class ITexture {
public:
    /// Empties the handle.
    void Init() { *this = {}; }

    /// Both are -1 in an empty handle.
    int32_t getID() const { return m_id; }
    int32_t getSetID() const { return m_setID; }
    bool IsValid() const { return m_setID >= 0 && m_id >= 0; }

    /// Null, and sizes of 0, when it stands for nothing.
    Texture* Get() const;
    int32_t GetWidth() const;
    int32_t GetHeight() const;

private:
    friend class ITextureMan;

    int32_t m_setID = -1;
    int32_t m_id = -1;
};

/// Finds textures for the object types, and keeps those that belong to no scene until the engine stops.
class ITextureMan {
public:
    /// From the loaded sets, or else from "Textures/<name>.tga". False, and the handle is empty, when neither has it.
    bool getTexture(const char* name, ITexture& texture) const;
    /// A texture for a camera to draw into; the one of that name, whatever its size, if it exists already.
    void createRenderTexture(const char* name, uint16_t width, uint16_t height, ITexture& texture) const;
};
