/*
 * Checks the hash against fixed values, fills a name table to its limit, and grows a pointer list
 * with and without memory. The array allocator below is replaced for the whole program: a test
 * sets g_refusedArrays to make the next allocations fail, and each refusal counts it down.
 */
#include "platform/util/NameTable.h"

#include "platform/util/Hash.h"
#include "platform/util/PointerList.h"

#include <gmock/gmock.h>

#include <new>

namespace {

/// How many of the next arrays allocated without exceptions find no memory.
int g_refusedArrays = 0;

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_refusedArrays > 0) {
        --g_refusedArrays;
        return nullptr;
    }
    // The memory comes from the throwing form, whose exception is turned into the null that
    // callers of this form expect.
    try {
        return ::operator new[](size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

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
    // The built string dies with the statement, so the table has to copy it; the literal in the
    // Insert below outlives the table.
    for (int32_t i = 0; i < 7; ++i)
        ASSERT_TRUE(table.InsertCopy("name" + std::to_string(i), i));
    EXPECT_FALSE(table.Insert("one more", 7));

    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(table.Lookup("name" + std::to_string(i)), i);
    // With seven of the eight slots taken, a search for an absent name must still end. NAME0 shows
    // that case counts.
    for (const char* absent : {"one more", "NAME0", ""})
        EXPECT_EQ(table.Lookup(absent), NameTable::kNotFound) << absent;

    table.Clear();
    EXPECT_EQ(table.Lookup("name0"), NameTable::kNotFound);
    EXPECT_EQ(NameTable().Lookup("name0"), NameTable::kNotFound);
}

TEST(PointerList, KeepsItsOrderAndTakesMinusOneForTheLastItem)
{
    int items[3];
    // The capacity starts at 1 and grows by 1, so three items need two growths.
    PointerList<int> list(1, 1);
    EXPECT_EQ(list.Get(-1), nullptr);
    for (int& item : items)
        ASSERT_TRUE(list.Append(&item));
    list.Remove(0);
    // Get takes -1 for the last item, but Remove does not: items 1 and 2 both remain.
    list.Remove(-1);

    EXPECT_THAT(std::vector(list.begin(), list.end()), testing::ElementsAre(&items[1], &items[2]));
    EXPECT_EQ(list.Get(-1), &items[2]);
    EXPECT_EQ(list.Get(2), nullptr);
    EXPECT_EQ(list.Get(-2), nullptr);
}

TEST(PointerList, AGrowthWithoutMemoryRefusesTheItemAndLeavesTheList)
{
    int items[3];
    PointerList<int> list(2, 3);
    ASSERT_TRUE(list.Append(&items[0]));
    ASSERT_TRUE(list.Append(&items[1]));

    // The next growth fails once. The retry below succeeds and takes the capacity from 2 to 2 + 3
    // = 5.
    g_refusedArrays = 1;
    EXPECT_FALSE(list.Append(&items[2]));
    EXPECT_EQ(list.GetCapacity(), 2);
    EXPECT_THAT(std::vector(list.begin(), list.end()), testing::ElementsAre(&items[0], &items[1]));

    EXPECT_TRUE(list.Append(&items[2]));
    EXPECT_EQ(list.GetCapacity(), 5);
    EXPECT_THAT(std::vector(list.begin(), list.end()), testing::ElementsAre(&items[0], &items[1], &items[2]));

    PointerList<int> steep(1, INT32_MAX);  // a capacity beyond what a count can hold
    ASSERT_TRUE(steep.Append(&items[0]));
    EXPECT_FALSE(steep.Append(&items[1]));
    EXPECT_EQ(steep.GetCount(), 1);
}

}  // namespace
