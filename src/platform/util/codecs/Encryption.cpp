/*
 * Hands buffers to the shared ZRHelix, whose key must be set beforehand.
 */
#include "platform/util/codecs/Encryption.h"

#include "platform/util/codecs/CHelix.h"

bool Encryption::Encrypt(_EncryptType type, const uint8_t* source, uint8_t* target, uint32_t length,
                         uint32_t& outLength)
{
    if (type != _EncryptType::Helix)
        return false;
    // Set before the cipher runs, so it holds length even if that fails.
    outLength = length;
    return ZRHelix.Encrypt(source, length, target);
}

bool Encryption::Decrypt(_EncryptType type, const uint8_t* source, uint8_t* target, uint32_t length)
{
    return type == _EncryptType::Helix && ZRHelix.Decrypt(source, length, target);
}
