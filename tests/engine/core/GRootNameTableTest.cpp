/*
 * Checks two fixed-size hash tables that find engine objects and data-set types by name. Both
 * start at a slot given by the masked hash, walk on through the following slots, wrap round at the
 * end and ignore case. The tests read slot numbers through SlotOf to pin where names land, then
 * fill each table to its limit, where Insert returns false.
 */
#include "engine/core/GRootNameTable.h"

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
    // Distinct numbers give distinct addresses, none of them null: 0 gives 0x1000 and 3 gives
    // 0x1300, so a hit can't be mistaken for a miss.
    return reinterpret_cast<GObject*>(static_cast<uintptr_t>(0x1000 + 0x100 * number));
}

TEST(GObjectNameTable, ANameStartsAtItsMaskedHashAndStaysWhereItWasPut)
{
    const auto table = std::make_unique<GObjectNameTable>();
    EXPECT_TRUE(table->Insert("level_z1", Object(0)));
    EXPECT_TRUE(table->Insert("crowd36_z1", Object(1)));
    EXPECT_TRUE(table->Insert("crowd359_z1", Object(2)));  // after the last slot comes the first
    // Starts at 0, which crowd359_z1 took after wrapping round from 1399, so it goes on to 1.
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

    // Now 1399 and 0 are both gaps, and the search for crowd426_z1 begins at 0; it must walk on
    // across the gap to slot 1.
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
    // Makes 1401 names, one more than fit, before the first insert: a growing vector would move
    // its strings, and the c_str() pointers of short ones with them.
    for (int number = 0; number <= GObjectNameTable::kSlots; ++number)
        names.push_back("item" + std::to_string(number));

    const auto table = std::make_unique<GObjectNameTable>();
    for (int number = 0; number < 1400; ++number)
        ASSERT_TRUE(table->Insert(names[number].c_str(), Object(number)));
    EXPECT_FALSE(table->Insert(names[1400].c_str(), Object(1400)));
    EXPECT_EQ(table->GetCount(), 1400);
    // With no empty slot left, the search for an unknown name has to end after one full round.
    EXPECT_EQ(table->Find("item1400"), nullptr);
    EXPECT_EQ(table->Find("ITEM0"), Object(0));
    EXPECT_EQ(table->Find("item1399"), Object(1399));

    table->Remove("item700");
    EXPECT_TRUE(table->Insert(names[1400].c_str(), Object(1400)));
    EXPECT_EQ(table->Find("item1400"), Object(1400));
    EXPECT_EQ(table->Find("item700"), nullptr);
}

TEST(GSetNameTable, ANameStartsAtItsHashMaskedWith1023AndTheTableHolds1024)
{
    // Start slots: Transform 580, Probe 895, set1939 and set2260 1023, set767 0.
    const auto table = std::make_unique<GSetNameTable>();
    EXPECT_EQ(table->Find("Transform", GSetType::None), GSetType::None);
    EXPECT_TRUE(table->Insert("Transform", GSetType::Transform));
    EXPECT_TRUE(table->Insert("Probe", GSetType{100}));
    EXPECT_TRUE(table->Insert("set1939", GSetType{7}));
    EXPECT_TRUE(table->Insert("set2260", GSetType{8}));
    EXPECT_TRUE(table->Insert("set767", GSetType{9}));
    EXPECT_EQ(table->SlotOf("transform"), 580);
    EXPECT_EQ(table->SlotOf("PROBE"), 895);
    EXPECT_EQ(table->SlotOf("set1939"), 1023);
    // Slot 1023 was taken, so this name wrapped to 0, which in turn pushes set767 from 0 to 1.
    EXPECT_EQ(table->SlotOf("set2260"), 0);
    EXPECT_EQ(table->SlotOf("set767"), 1);
    EXPECT_EQ(table->Find("probe", GSetType::None), GSetType{100});

    std::vector<std::string> names;
    // Five names are in already, so 1019 more fill the 1024 slots exactly and the next insert must
    // fail.
    for (int number = 0; number < GSetNameTable::kSlots - 5; ++number)
        names.push_back("type" + std::to_string(number));
    for (int number = 0; number < GSetNameTable::kSlots - 5; ++number)
        ASSERT_TRUE(table->Insert(names[number].c_str(), GSetType{number}));
    EXPECT_FALSE(table->Insert("one more", GSetType{1}));
    EXPECT_EQ(table->Find("type0", GSetType::None), GSetType{0});
}

}  // namespace
