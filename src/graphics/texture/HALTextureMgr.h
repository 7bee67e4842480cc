#pragma once

class ByteReader;
class FileReader;
class TextureSet;

/// The console's side of texture sets: their pixel and palette blocks, and each texture's back end. It has no state.
class HALTextureMgr {
public:
    /// Reads the set's blocks from where `file` stands, just after the header area, and gives every texture of the set
    /// its back end from its entry; the entries start at `firstEntry`, in the order of the set's textures. False when
    /// the set holds no texture where an entry is, and `firstEntry` fails when a texture's data is not in the blocks.
    static bool LoadTextureSet(FileReader& file, TextureSet& set, ByteReader& firstEntry);

    /// Frees the blocks. The set's textures, which point into them, must be gone.
    static bool UnloadTextureSet(TextureSet& set);
};
