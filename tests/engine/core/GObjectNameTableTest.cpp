#include "engine/core/GObjectNameTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Start slots, from the engine's name hash masked with 1399: crowd36_z1 and crowd359_z1 start at 1399, crowd426_z1
// and crowd863_z1 at 0, level_z1 at 1366.

/// The table never looks at its objects, so any address stands for one.
GObject* Object(int number)
{
    return reinterpret_cast<GObject*>(static_cast<uintptr_t>(0x1000 + 0x100 * number));
}

TEST(GObjectNameTable, ANameStartsAtItsMaskedHashAndStaysWhereItWasPut)
{
    const auto table = std::make_unique<GObjectNameTable>();
    EXPECT_TRUE(table->Insert("level_z1", Object(0)));
    EXPECT_TRUE(table->Insert("crowd36_z1", Object(1)));
    EXPECT_TRUE(table->Insert("crowd359_z1", Object(2)));  // after the last slot comes the first
    EXPECT_TRUE(table->Insert("crowd426_z1", Object(3)));
    EXPECT_EQ(table->SlotOf("LEVEL_Z1"), 1366);
    EXPECT_EQ(table->SlotOf("crowd36_z1"), 1399);
    EXPECT_EQ(table->SlotOf("crowd359_z1"), 0);
    EXPECT_EQ(table->SlotOf("crowd426_z1"), 1);
    EXPECT_EQ(table->Find("Crowd426_Z1"), Object(3));

    // The gap that a removal leaves ends no search, and the next name that starts there fills it.
    table->Remove("crowd359_z1");
    EXPECT_EQ(table->GetCount(), 3);
    EXPECT_EQ(table->Find("crowd359_z1"), nullptr);
    EXPECT_EQ(table->SlotOf("crowd426_z1"), 1);
    EXPECT_EQ(table->Find("crowd426_z1"), Object(3));
    EXPECT_TRUE(table->Insert("crowd863_z1", Object(4)));
    EXPECT_EQ(table->SlotOf("crowd863_z1"), 0);
    EXPECT_EQ(table->SlotOf("crowd426_z1"), 1);

    table->Remove("crowd36_z1");
    table->Remove("crowd863_z1");
    EXPECT_EQ(table->Find("crowd426_z1"), Object(3));
    EXPECT_EQ(table->Find("nobody"), nullptr);
    table->Clear();
    EXPECT_EQ(table->Find("level_z1"), nullptr);
    EXPECT_EQ(table->GetCount(), 0);
}

TEST(GObjectNameTable, HoldsExactly1400Names)
{
    std::vector<std::string> names;
    for (int number = 0; number <= GObjectNameTable::kSlots; ++number)
        names.push_back("item" + std::to_string(number));

    const auto table = std::make_unique<GObjectNameTable>();
    for (int number = 0; number < 1400; ++number)
        ASSERT_TRUE(table->Insert(names[number].c_str(), Object(number)));
    EXPECT_FALSE(table->Insert(names[1400].c_str(), Object(1400)));
    EXPECT_EQ(table->GetCount(), 1400);
    EXPECT_EQ(table->Find("item1400"), nullptr);
    EXPECT_EQ(table->Find("ITEM0"), Object(0));
    EXPECT_EQ(table->Find("item1399"), Object(1399));

    table->Remove("item700");
    EXPECT_TRUE(table->Insert(names[1400].c_str(), Object(1400)));
    EXPECT_EQ(table->Find("item1400"), Object(1400));
    EXPECT_EQ(table->Find("item700"), nullptr);
}

}  // namespace
