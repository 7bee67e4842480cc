#pragma once

#include <cstdint>

enum class _EncryptType : int32_t { None = 0, Helix = 1 };

/// Runs the cipher that a type names. Both fail for None. The output is as long as the input.
class Encryption {
public:
    static bool Encrypt(_EncryptType type, const uint8_t* source, uint8_t* target, uint32_t length,
                        uint32_t& outLength);
    static bool Decrypt(_EncryptType type, const uint8_t* source, uint8_t* target, uint32_t length);
};
