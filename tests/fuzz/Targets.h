#pragma once

#include "disc/formats/ByteWriter.h"
#include "tests/fuzz/Console.h"

#include <vector>

namespace fuzz {

/// One format, and how to put a file of it to use.
struct Target {
    const char* name;
    void (*use)(Input input);

    /// The file of the small disc that the input replaces, if any. That file is a seed.
    const char* file = nullptr;
    /// So are the sample disc's files whose paths hold this.
    const char* samples = nullptr;
    std::vector<disc::Bytes> (*moreSeeds)() = nullptr;

    bool needsConsole = true;
};

std::span<const Target> Targets();

}  // namespace fuzz
