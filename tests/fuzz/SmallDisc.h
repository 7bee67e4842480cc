#pragma once

#include "disc/formats/ByteWriter.h"

#include <string>
#include <vector>

namespace fuzz {

struct DiscFile {
    std::string path;  ///< Below DATA_WII.
    disc::Bytes bytes;
};

/// A disc with a small file of every format, each using as much of its format as its writer can. Unless the engine
/// dictates its name, a file is called "small".
const std::vector<DiscFile>& SmallDisc();

}  // namespace fuzz
