#pragma once

#include "disc/formats/ByteWriter.h"

#include <string>
#include <vector>

namespace disc {

struct PakMember {
    std::string path;  ///< Below DATA_WII, such as "textures/stage.tex". It is stored in upper case.
    Bytes contents;
};

/// A ".pak" archive, for DATA_WII/TEXTURES or DATA_WII/GEOS.
Bytes WritePak(const std::vector<PakMember>& members);

}  // namespace disc
