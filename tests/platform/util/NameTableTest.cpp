#include "platform/util/NameTable.h"

#include "platform/util/Hash.h"
#include "platform/util/PointerList.h"

#include <gmock/gmock.h>

namespace {

TEST(Hash, AgreesWithASeparateImplementationOnTailsBlocksAndHighBytes)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"", 0xBD49D10D},
        {"mainfont", 0x2695C5EE},
        {"eleven byte", 0xFFD9F2E0},
        {"twelve bytes", 0xFFD02E10},
        {"Four score and seven years ago", 0x50F2424B},
        {"caf\xE9", 0x85A369FF},
    };
    for (const auto& [name, hash] : cases)
        EXPECT_EQ(Hash::CalcChecksum(name), hash) << name;
}

TEST(NameTable, FillsAllButOneSlotAndStillFindsEveryName)
{
    NameTable table(8);
    for (int32_t i = 0; i < 7; ++i)
        ASSERT_TRUE(table.InsertCopy("name" + std::to_string(i), i));
    EXPECT_FALSE(table.Insert("one more", 7));

    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(table.Lookup("name" + std::to_string(i)), i);
    for (const char* absent : {"one more", "NAME0", ""})
        EXPECT_EQ(table.Lookup(absent), NameTable::kNotFound) << absent;

    table.Clear();
    EXPECT_EQ(table.Lookup("name0"), NameTable::kNotFound);
    EXPECT_EQ(NameTable().Lookup("name0"), NameTable::kNotFound);
}

TEST(PointerList, KeepsItsOrderAndTakesMinusOneForTheLastItem)
{
    int items[3];
    PointerList<int> list(1, 1);
    EXPECT_EQ(list.Get(-1), nullptr);
    for (int& item : items)
        list.Append(&item);
    list.Remove(0);
    list.Remove(-1);

    EXPECT_THAT(std::vector(list.begin(), list.end()), testing::ElementsAre(&items[1], &items[2]));
    EXPECT_EQ(list.Get(-1), &items[2]);
    EXPECT_EQ(list.Get(2), nullptr);
    EXPECT_EQ(list.Get(-2), nullptr);
}

}  // namespace
