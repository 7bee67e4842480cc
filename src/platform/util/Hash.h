#pragma once

#include <cstdint>
#include <string_view>

/// The platform's hash of asset names: Bob Jenkins' lookup2. It does not fold case.
class Hash {
public:
    static uint32_t CalcChecksum(std::string_view bytes, uint32_t seed = 0);
};
