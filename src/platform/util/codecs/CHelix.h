#pragma once

#include <array>
#include <cstdint>

using CHelixNonce = std::array<uint8_t, 16>;
using CHelixMAC = std::array<uint8_t, 16>;

/// The Helix stream cipher (Ferguson et al., 2003), with its words formed big-endian. One operation at a time.
class CHelix {
public:
    static constexpr uint32_t kMaxKeyLength = 32;

    /// Starts out with the empty key.
    CHelix() { SetKey(nullptr, 0); }

    /// False, and the old key stays, for more than kMaxKeyLength bytes or a length without a key.
    bool SetKey(const char* key, uint32_t length);

    /// `target` may be `source`. False for a null pointer or no bytes. Decrypt does not authenticate.
    bool Encrypt(const uint8_t* source, uint32_t length, uint8_t* target);
    bool Decrypt(const uint8_t* source, uint32_t length, uint8_t* target);

    /// The tag of the latest Encrypt.
    const CHelixMAC& GetMAC() const { return m_mac; }

private:
    enum class Direction { Encrypt, Decrypt };

    bool Transform(Direction direction, const uint8_t* source, uint32_t length, uint8_t* target, CHelixMAC& mac);
    void Start(const CHelixNonce& nonce);
    void Finish(uint32_t tail, CHelixMAC& mac);
    void Block(uint32_t plaintext);

    std::array<uint32_t, 5> m_state = {};
    std::array<uint32_t, 8> m_key = {};
    std::array<uint32_t, 8> m_nonceKey = {};
    uint32_t m_keyLength = 0;
    uint32_t m_counter = 0;
    CHelixMAC m_mac = {};
};

/// The cipher of the saves. The save service keys it with the phrase in the settings.
extern CHelix ZRHelix;
