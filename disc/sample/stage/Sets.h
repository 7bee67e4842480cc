#pragma once

#include "disc/formats/geometry/GeoSetWriter.h"
#include "disc/formats/picture/TextureEncoder.h"

namespace disc::stage {

/// A common texture that is all white, for meshes that have just their vertices' colours.
constexpr const char* kPlain = "plain";

/// A texture set and a geometry set of one name, while they are being filled.
struct Sets {
    std::vector<EncodedTexture> textures;
    std::vector<Model> models;
};

}  // namespace disc::stage
