/*
 * Turns a buffer into its encrypted or decrypted form four bytes at a time, XORing each word with
 * the first state word and then feeding the plaintext into the state. SetKey mixes the key once;
 * each operation then runs Start, one Block per word, and Finish, which draws the tag and clears
 * the working state.
 */
#include "platform/util/codecs/CHelix.h"

#include <algorithm>
#include <bit>

CHelix ZRHelix;

namespace {

using State = std::array<uint32_t, 5>;

constexpr uint32_t kMacConstant = 0x912D94F1;
constexpr int kMixingBlocks = 8;

/// A word from its first `count` bytes, the most significant first; the others are zero.
uint32_t LoadWord(const uint8_t* bytes, uint32_t count = 4)
{
    uint32_t word = 0;
    for (uint32_t i = 0; i < count; ++i)
        word |= uint32_t{bytes[i]} << (24 - 8 * i);
    return word;
}

void StoreWord(uint32_t word, uint8_t* bytes, uint32_t count = 4)
{
    for (uint32_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(word >> (24 - 8 * i));
}

// Each line uses words that earlier lines have changed, and rotates a word only after using it, so
// the order of the lines is part of the cipher.
void HalfBlock(State& z, uint32_t plaintext, uint32_t keyWord)
{
    // clang-format off
    z[0] += z[3] ^ plaintext;  z[3] = std::rotl(z[3], 15);
    z[1] += z[4];              z[4] = std::rotl(z[4], 25);
    z[2] ^= z[0];              z[0] = std::rotl(z[0], 9);
    z[3] ^= z[1];              z[1] = std::rotl(z[1], 10);
    z[4] += z[2];              z[2] = std::rotl(z[2], 17);
    z[0] ^= z[3] + keyWord;    z[3] = std::rotl(z[3], 30);
    z[1] ^= z[4];              z[4] = std::rotl(z[4], 13);
    z[2] += z[0];              z[0] = std::rotl(z[0], 20);
    z[3] += z[1];              z[1] = std::rotl(z[1], 11);
    z[4] ^= z[2];              z[2] = std::rotl(z[2], 5);
    // clang-format on
}

}  // namespace

bool CHelix::SetKey(const char* key, uint32_t length)
{
    if (length > (key ? kMaxKeyLength : 0))
        return false;

    uint8_t padded[kMaxKeyLength] = {};
    std::copy_n(key, length, padded);
    for (uint32_t i = 0; i < m_key.size(); ++i)
        m_key[i] = LoadWord(padded + 4 * i);
    m_keyLength = length;

    // A Feistel network over the key's two halves.
    for (int round = 0; round < kMixingBlocks; ++round) {
        // The length tells a short key from the same key with zero bytes appended, which the
        // padding alone would make equal.
        State z = {m_key[0], m_key[1], m_key[2], m_key[3], length + 64};
        HalfBlock(z, 0, 0);
        HalfBlock(z, 0, 0);
        for (int i = 0; i < 4; ++i) {
            const uint32_t mixed = z[i] ^ m_key[i + 4];
            m_key[i + 4] = m_key[i];
            m_key[i] = mixed;
        }
    }
    return true;
}

bool CHelix::Encrypt(const uint8_t* source, uint32_t length, uint8_t* target)
{
    return Transform(Direction::Encrypt, source, length, target, m_mac);
}

bool CHelix::Decrypt(const uint8_t* source, uint32_t length, uint8_t* target)
{
    // The tag goes into a local, so m_mac keeps the one from the last Encrypt.
    CHelixMAC unchecked;
    return Transform(Direction::Decrypt, source, length, target, unchecked);
}

bool CHelix::Transform(Direction direction, const uint8_t* source, uint32_t length, uint8_t* target, CHelixMAC& mac)
{
    if (!source || !target || length == 0)
        return false;

    Start(CHelixNonce{});
    for (uint32_t done = 0; done < length;) {
        const uint32_t count = std::min(length - done, 4u);
        // Read before the store below, which overwrites it when target is source.
        const uint32_t input = LoadWord(source + done, count);
        StoreWord(input ^ m_state[0], target + done, count);
        // The state must absorb the same plaintext in both directions. Decrypt reads it back from
        // target, because in a short last word input ^ m_state[0] would still hold keystream in
        // the unused low bytes, where Encrypt had zeros.
        Block(direction == Direction::Encrypt ? input : LoadWord(target + done, count));
        done += count;
    }
    // The count of bytes in a partial last word, 0 if there is none: 10 bytes give 2.
    Finish(length % 4, mac);
    return true;
}

void CHelix::Start(const CHelixNonce& nonce)
{
    std::array<uint32_t, 8> words;
    for (uint32_t i = 0; i < 4; ++i) {
        words[i] = LoadWord(&nonce[4 * i]);
        words[i + 4] = i - words[i];
        m_state[i] = m_key[i + 3] ^ words[i];
    }
    m_state[4] = m_key[7];

    for (uint32_t i = 0; i < m_nonceKey.size(); ++i)
        m_nonceKey[i] = m_key[(i + 4) % 8] + words[i] + (i % 4 == 1 ? 4 * m_keyLength : 0);

    m_counter = 0;
    // These blocks need the state and both key arrays in place. They leave the counter at 8, so
    // the first data word uses block 8.
    for (int i = 0; i < kMixingBlocks; ++i)
        Block(0);
}

void CHelix::Finish(uint32_t tail, CHelixMAC& mac)
{
    m_state[0] ^= kMacConstant;
    // The first eight blocks only mix; the tag's four words are then taken one before each further
    // block.
    for (int i = 0; i < kMixingBlocks; ++i)
        Block(tail);
    for (uint32_t i = 0; i < mac.size(); i += 4) {
        StoreWord(m_state[0], &mac[i]);
        Block(tail);
    }
    m_state = {};
    m_nonceKey = {};
    m_counter = 0;
}

void CHelix::Block(uint32_t plaintext)
{
    // Adds the counter's top bit in every fourth block, so it stays 0 until the counter reaches
    // 2^31.
    const uint32_t counterOverflow = m_counter % 4 == 3 ? m_counter >> 31 : 0;
    HalfBlock(m_state, 0, m_key[m_counter % 8]);
    HalfBlock(m_state, plaintext, m_nonceKey[m_counter % 8] + m_counter + counterOverflow);
    ++m_counter;
}
