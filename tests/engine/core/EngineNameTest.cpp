/*
 * Tests the hashing of engine names, the search for a free name and a hash table keyed by names.
 * The hash is compared with fixed values, the renaming with a table of taken names, and the hash
 * table with a std::set that goes through the same random insertions and removals.
 */
#include "engine/core/EngineName.h"

#include "engine/core/containers/CHashTable_Dynamic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(EngineName, HashIgnoresCaseAndKeepsTheSign)
{
    EXPECT_EQ(EngineNameHash(""), 0u);
    EXPECT_EQ(EngineNameHash("aBc"), 394811105u);
    EXPECT_EQ(EngineNameHash("hello") % 1024, 400u);  // 912 with logical shifts
    EXPECT_EQ(EngineNameHash("objActv"), 0x0c5fbc15u);
    EXPECT_EQ(EngineNameHash("CROWD_z1"), 0x64ecd25du);
    // The last byte is above 127 and so negative where char is signed; the value fixes how such a
    // byte enters the hash.
    EXPECT_EQ(EngineNameHash("caf\xe9"), 0xb2fc30d2u);
}

TEST(EngineName, ATakenNameGetsANumberBeforeItsSuffix)
{
    // With "_z1" this makes 63 characters. The number needs one more, so the expected name gives
    // up its first x and stays at 63.
    const std::string longStem(60, 'x');
    const struct {
        std::set<std::string> taken;
        std::string name, expected;
    } cases[] = {
        {{}, "Crowd_z1", "Crowd_z1"},
        {{"Crowd_z1"}, "Crowd_z1", "Crowd1_z1"},
        {{"Crowd_z1", "Crowd1_z1"}, "Crowd_z1", "Crowd2_z1"},
        {{"Crowd7_z1"}, "Crowd7_z1", "Crowd8_z1"},
        {{"Door"}, "Door", "Do1or"},
        {{"abc"}, "abc", "a2bc"},
        {{"ab12"}, "ab12", "ab13"},
        {{"123"}, "123", "1232"},
        {{""}, "", "2"},
        {{longStem + "_z1"}, longStem + "_z1", longStem.substr(1) + "1_z1"},
    };
    for (const auto& c : cases) {
        char name[kEngineNameSize];
        SetEngineName(name, c.name);
        // Candidates are tried until the callback finds one that is not taken: with Crowd_z1 and
        // Crowd1_z1 in use, Crowd2_z1 is the answer.
        MakeEngineNameUnique(name, [&c](const char* candidate) { return c.taken.contains(candidate); });
        EXPECT_EQ(name, c.expected);
    }
}

TEST(CHashTable, AgreesWithASetWhileItFillsAndEmpties)
{
    static constexpr AllocHooks kHooks{std::malloc, std::realloc, std::free};
    CHashTable_Dynamic<size_t> table;
    table.Init(kHooks);
    table.Create(9);
    ASSERT_EQ(table.GetSize(), 16);

    std::vector<std::string> lower, upper;
    for (int i = 0; i < 30; ++i) {
        lower.push_back("key" + std::to_string(i));
        upper.push_back("KEY" + std::to_string(i));
    }

    std::set<size_t> stored;
    std::mt19937 random(1);
    for (int round = 0; round < 3000; ++round) {
        const size_t key = random() % lower.size();
        if (stored.erase(key)) {
            table.removeData(upper[key]);
        } else {
            // The value is key + 1 because getData returns 0 for a missing name. Storing must fail
            // once 16 entries are in, which 30 keys make happen.
            ASSERT_EQ(table.storeData(lower[key].c_str(), key + 1), stored.size() < 16);
            if (stored.size() < 16)
                stored.insert(key);
        }
        // Looking up all the keys after each round catches a removal that hides some other key.
        for (size_t other = 0; other < lower.size(); ++other)
            ASSERT_EQ(table.getData(upper[other]), stored.contains(other) ? other + 1 : 0) << round;
    }
}

}  // namespace
