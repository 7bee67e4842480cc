#include "engine/core/GRandom.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

// The generators cannot be reset, so each test needs a process in which nothing has drawn yet.
class EngineRandom : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    template <class Body>
    static void InNewProcess(Body body)
    {
        EXPECT_EXIT((body(), std::exit(HasFailure())), testing::ExitedWithCode(0), "");
    }
};

TEST_F(EngineRandom, IntegersAreExactToTheBit)
{
    InNewProcess([] {
        EXPECT_EQ(GGetRandom(5, 5), 5u);
        EXPECT_EQ(GGetRandom(7, 3), 7u);
        EXPECT_EQ(GGetRandom32Bits(), 0x7F346CFBu);
        EXPECT_EQ(GGetRandom(0, 0xFFFFFFFF), 0x812DEFF2u);

        // Several times round the table, against an independent program.
        GUpdateRandomizer(0xFFFFFF00);
        EXPECT_EQ(GGetRandom(10, 1009), 581u);
        uint32_t digest = 0;
        for (int i = 0; i < 1000; ++i)
            digest = digest * 31 + GGetRandom32Bits();
        EXPECT_EQ(digest, 0x424F7177u);
    });
}

TEST_F(EngineRandom, FloatsAreExactToTheBit)
{
    InNewProcess([] {
        GUpdateRandomizer(1234);
        EXPECT_EQ(GGetRandomFloatFractionRanged(0, 1), 3460788480.0f / 4294967296.0f);
        uint32_t digest = 0;
        for (int i = 0; i < 1000; ++i)
            digest = digest * 31 + std::bit_cast<uint32_t>(GGetRandomFloatFractionRanged(-2.5f, 7.1f));
        EXPECT_EQ(digest, 0xD8D31F32u);
    });
}

}  // namespace
