#pragma once

#include <stdexcept>
#include <string>

namespace disc {

/// How a writer refuses what its format cannot hold.
inline void Require(bool holds, const std::string& complaint)
{
    if (!holds)
        throw std::invalid_argument(complaint);
}

}  // namespace disc
