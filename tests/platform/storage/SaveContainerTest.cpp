/*
 * Packs the bytes 1 to 100 into a 16384-byte save file, plain, enciphered, compressed or both, and
 * unpacks them again. The two helpers lend the container the app's second heap and turn a refusal
 * into an empty result, so a test can compare one value. The plain layout is pinned byte for byte,
 * and the other kinds are checked by loading them back and by damaging single bits.
 */
#include "platform/storage/SaveContainer.h"

#include "disc/formats/ByteWriter.h"
#include "tests/support/TestApp.h"

#include <gmock/gmock.h>

#include <numeric>

namespace {

using disc::Bytes;

struct SaveFiles : testing::Test {
    SaveFiles() { std::iota(data.begin(), data.end(), 1); }

    Bytes Pack(const SaveContainer& container)
    {
        Bytes file(16384);
        EXPECT_TRUE(container.Pack(data, file, *g_App->secondHeap));
        return file;
    }

    /// Empty when the file is refused, which must leave the buffer alone.
    static Bytes Unpack(const SaveContainer& container, const Bytes& file, size_t capacity = 128)
    {
        // The 0xEE filler shows which bytes a load wrote. It also keeps a successful load of no
        // data, 128 filler bytes, apart from a refusal, which is empty.
        Bytes loaded(capacity, 0xEE);
        if (!container.Unpack(file, loaded, *g_App->secondHeap))
            return loaded;
        EXPECT_EQ(loaded, Bytes(capacity, 0xEE));
        return {};
    }

    // What a load gives back: 100 bytes become 128 and 1 becomes 32, while 64 and 0 stay as they
    // are.
    Bytes Padded() const { return disc::ByteWriter().Raw(data).Align(32).Data(); }

    static constexpr SaveContainer kPlain = {};
    static constexpr SaveContainer kEnciphered = {.cipher = _EncryptType::Helix};
    static constexpr SaveContainer kCompressed = {.compression = _CompressType::Zlib};
    static constexpr SaveContainer kBoth = {.cipher = _EncryptType::Helix, .compression = _CompressType::Zlib};

    TestApp app;
    Bytes data = Bytes(100);
};

TEST_F(SaveFiles, APlainOneHasExactlyTheseBytes)
{
    disc::ByteWriter expected;
    // Four words and 16 zeros make 32 bytes, so the data starts at offset 32. The fourth word,
    // 1184, is also the offset from which the damage test expects flips to go unnoticed.
    expected.U32(0xF951E2D5).U32(0x4000).U32(0).U32(1184).Zeros(16).Raw(data).PadTo(16384);
    EXPECT_EQ(Pack(kPlain), expected.Data());
    EXPECT_EQ(Unpack(kPlain, expected.Data()), Padded());
}

TEST_F(SaveFiles, EveryKindLoadsBackWithItsLengthRoundedUp)
{
    for (const size_t length : {100, 64, 1, 0}) {
        data.resize(length);
        for (const SaveContainer& container : {kPlain, kEnciphered, kCompressed, kBoth}) {
            Bytes expected = Padded();
            expected.resize(128, 0xEE);
            EXPECT_EQ(Unpack(container, Pack(container)), expected) << length;
        }
    }
}

TEST_F(SaveFiles, DamageIsRefusedExceptInTheFirstEightBytesOfTheData)
{
    const struct {
        SaveContainer container;
        size_t offset;
        bool noticed;
    } flips[] = {
        {kPlain, 0, true},       {kPlain, 6, true},       {kPlain, 11, true},      {kPlain, 12, true},
        {kPlain, 15, true},      {kPlain, 19, true},      {kPlain, 27, true},      {kPlain, 32, false},
        {kPlain, 39, false},     {kPlain, 40, true},      {kPlain, 1183, true},    {kPlain, 1184, false},
        {kEnciphered, 20, true}, {kEnciphered, 23, true}, {kCompressed, 28, true}, {kCompressed, 31, true},
        {kCompressed, 32, true}, {kBoth, 22, true},
    };
    for (const auto& flip : flips) {
        Bytes file = Pack(flip.container);
        // Flipping one bit always changes the byte, whatever it held. Offsets 32 to 39 are the
        // first eight bytes after the header.
        file[flip.offset] ^= 0x40;
        EXPECT_EQ(Unpack(flip.container, file).empty(), flip.noticed) << flip.offset;
    }
}

TEST_F(SaveFiles, OneThatCannotBeLoadedWholeIsRefused)
{
    // The 100 bytes load as 128, so a buffer of 127 is one short.
    EXPECT_EQ(Unpack(kPlain, Pack(kPlain), 127), Bytes());
    EXPECT_EQ(Unpack(kPlain, Pack(kEnciphered)), Bytes());
    // One byte less than the 32-byte header.
    EXPECT_EQ(Unpack(kPlain, Bytes(31)), Bytes());

    Bytes tooLarge(524288);
    EXPECT_FALSE(kPlain.Pack(Bytes(510000), tooLarge, *g_App->secondHeap));
}

}  // namespace
