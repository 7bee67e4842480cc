/*
 * Checks the Helix cipher against known answers, the codec type None, and the checksum against
 * zlib. The tests own the buffers, and the cipher is given one buffer as both source and target.
 */
#include "platform/util/codecs/CChecksum.h"
#include "platform/util/codecs/CHelix.h"
#include "platform/util/codecs/Compression.h"
#include "platform/util/codecs/Encryption.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Helix, MatchesKnownAnswersAndDeciphersInPlace)
{
    const struct {
        std::string key;
        Bytes plain;
        Bytes cipher;
        CHelixMAC mac;
    } cases[] = {
        {"",
         Bytes(10),
         {0xbe, 0xc9, 0x44, 0x70, 0x22, 0x89, 0xae, 0x48, 0xe6, 0xbb},
         {0x60, 0x7a, 0xbe, 0x65, 0x5e, 0x8a, 0x3b, 0xfd, 0x80, 0x80, 0x61, 0x31, 0x10, 0xd8, 0x32, 0x56}},
        {"one two three six",
         BytesOf("Hello, world!"),
         {0xc7, 0xa2, 0xbb, 0xb5, 0x98, 0xe4, 0x15, 0xe4, 0x94, 0x9b, 0xaa, 0x17, 0x62},
         {0xb5, 0x3b, 0x77, 0x6f, 0x84, 0x54, 0x83, 0x1f, 0xfb, 0x3f, 0x9e, 0x6e, 0xfd, 0xab, 0x1f, 0x5c}},
    };
    for (const auto& c : cases) {
        CHelix helix;
        ASSERT_TRUE(helix.SetKey(c.key.data(), c.key.size()));
        Bytes text = c.plain;
        // The texts of 10 and 13 bytes both end in a partial four-byte word.
        ASSERT_TRUE(helix.Encrypt(text.data(), text.size(), text.data()));
        EXPECT_EQ(text, c.cipher);
        EXPECT_EQ(helix.GetMAC(), c.mac);
        // Decrypt runs on the same object without a new SetKey, so Encrypt must leave the key
        // usable. The MAC is read before this, while it is still that of the encryption.
        ASSERT_TRUE(helix.Decrypt(text.data(), text.size(), text.data()));
        EXPECT_EQ(text, c.plain);
    }
}

TEST(Helix, RefusesBadArguments)
{
    CHelix helix;
    uint8_t byte = 7;
    // Helix takes keys of up to 32 bytes, so 33 is the first length that is too long.
    EXPECT_FALSE(helix.SetKey(std::string(33, 'k').c_str(), 33));
    EXPECT_FALSE(helix.SetKey(nullptr, 1));
    EXPECT_FALSE(helix.Encrypt(nullptr, 1, &byte));
    EXPECT_FALSE(helix.Encrypt(&byte, 0, &byte));
    EXPECT_FALSE(helix.Decrypt(&byte, 1, nullptr));
    EXPECT_EQ(byte, 7);
}

TEST(SaveCodecs, TheTypeNoneDoesNothing)
{
    const Bytes source = BytesOf("abc");
    Bytes target(64);
    uint32_t length = 64;
    EXPECT_FALSE(Encryption::Encrypt(_EncryptType::None, source.data(), target.data(), 3, length));
    EXPECT_FALSE(Encryption::Decrypt(_EncryptType::None, source.data(), target.data(), 3));
    EXPECT_FALSE(Compression::Compress(_CompressType::None, source.data(), target.data(), 3, length));
    EXPECT_FALSE(Compression::Decompress(_CompressType::None, source.data(), target.data(), 3, length));
    EXPECT_EQ(target, Bytes(64));
}

TEST(Checksum, AgreesWithZlibOverTheBytesThatItDoesNotSkip)
{
    EXPECT_THAT(crc32table, testing::ElementsAreArray(get_crc_table(), 256));

    const struct {
        uint32_t skipStart, skipLength;
        const char* counted;
    } cases[] = {{0, 0, "0123456789"}, {0, 8, "89"}, {1, 8, "89"}, {3, 2, "01456789"}, {9, UINT32_MAX, "01234567"}};
    // An odd start is taken down to the even offset below it: from 1 the skip covers 0 to 7, from
    // 3 it covers 2 and 3, and from 9 it begins at 8. There the length UINT32_MAX has to run to
    // the end, though 8 plus that would wrap round to 7.
    const Bytes data = BytesOf("0123456789");
    for (const auto& c : cases) {
        // zlib inverts its register on the way in and on the way out.
        const Bytes counted = BytesOf(c.counted);
        // The inverted start value makes zlib's register begin at 0x436F726E, the outer inversion
        // undoes zlib's last one, and the register is then mixed with 0x62656174.
        const uint32_t expected = ~crc32(~0x436F726Eu, counted.data(), counted.size()) ^ 0x62656174;
        EXPECT_EQ(CChecksum::CRC32Calculate(data.data(), data.size(), c.skipStart, c.skipLength), expected)
            << c.counted;
    }
}

}  // namespace
