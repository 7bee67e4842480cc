#pragma once

#include "disc/formats/ByteWriter.h"

#include <string>
#include <vector>

namespace disc {

/// The texts that the engine loads together.
struct StringSet {
    struct Entry {
        std::string key;
        std::string text;  ///< ISO 8859-1.
    };

    std::string name;
    std::vector<Entry> entries;
};

/// The languages in the console's order. The disc needs "STRINGS/<language>.str" for each of them.
inline constexpr const char* kStringFileLanguages[] = {"English", "French", "German",  "Spanish",
                                                       "Italian", "Dutch",  "Japanese"};

Bytes WriteStringFile(const std::vector<StringSet>& sets);

}  // namespace disc
