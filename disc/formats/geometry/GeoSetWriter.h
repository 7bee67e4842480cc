#pragma once

#include "disc/formats/ByteWriter.h"
#include "disc/formats/geometry/Mesh.h"
#include "graphics/texture/Texture.h"

#include <string>

namespace disc {

struct ModelPart {
    Mesh mesh;            ///< Skinned if any vertex has a bone.
    std::string texture;  ///< Without one the part has the null texture, which counts as having alpha.
    _TEXTURE_WRAP_MODE wrapMode = _TEXTURE_WRAP_MODE::Repeat;
};

struct Model {
    std::string name;
    std::vector<ModelPart> parts;  ///< At most four.
};

/// A geometry set, for "geos/NAME.gse". The bounding boxes are worked out from the vertices.
///
///     WriteGeoSet({{"drum", {{Mesh::Lathe(shell), "wood"}, {Mesh::Lathe(skin), "hide"}}}})
Bytes WriteGeoSet(const std::vector<Model>& models);

}  // namespace disc
