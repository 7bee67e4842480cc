#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace disc {

/// How a writer refuses what its format cannot hold.
inline void Require(bool holds, std::string_view complaint)
{
    if (!holds)
        throw std::invalid_argument(std::string(complaint));
}

}  // namespace disc
