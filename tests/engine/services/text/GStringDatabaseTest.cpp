/*
 * Checks how the global gStringDB reads, finds and drops sets of localised strings. The bytes of
 * kByHand are a complete file: the writer has to produce them, the database has to read them, and
 * later tests damage or shorten them. As the database is one global, each test has to leave it
 * empty for the next.
 */
#include "engine/services/text/GStringDatabase.h"

#include "disc/formats/StringFileWriter.h"
#include "platform/core/ZRSystem.h"
#include "tests/support/DamagedFile.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const disc::Bytes kByHand = {
    0, 0, 0, 0,   0, 0, 0, 11,
    0, 0, 0, 3,   'u', 'i', 0,   0, 0, 0, 19,
    0, 0, 0, 0,   0, 0, 0, 2,
    0, 0, 0, 3,   'g', 'o', 0,   0, 0, 0, 48,
    0, 0, 0, 2,   0xE9, 0,       0, 0, 0, 52,
    'G', 'o', '!', 0,   0xE0, 0,
};
// clang-format on

struct StringDatabase : testing::Test {
    // This body runs before `app` is destroyed, so the sets go while the application still exists.
    ~StringDatabase() override { gStringDB.destroy(); }

    TestApp app{{.language = host::Language::French}};
};

TEST_F(StringDatabase, ReadsAFileLaidOutByHandInTheConsolesLanguage)
{
    EXPECT_EQ(disc::WriteStringFile({{"ui", {{"go", "Go!"}, {"\xE9", "\xE0"}}}}), kByHand);
    app.data.Write("strings/French.str", kByHand);
    g_App->system->SetLanguage();

    EXPECT_EQ(gStringDB.getText("ui", "go"), nullptr);
    EXPECT_FALSE(gStringDB.loadLocalisedBlock("UI")) << "the file's directory minds case";
    ASSERT_TRUE(gStringDB.loadLocalisedBlock("ui"));
    EXPECT_TRUE(gStringDB.loadBlock("no such file", "UI")) << "a loaded set does not, and is not read again";

    EXPECT_STREQ(gStringDB.getText("Ui", "GO"), "Go!");
    EXPECT_STREQ(gStringDB.getText("ui", "\xE9"), "\xE0");
    // 0xC9 and 0xE9 are 0x20 apart, as 'G' and 'g' are, yet they count as different keys.
    EXPECT_EQ(gStringDB.getText("ui", "\xC9"), nullptr);
}

TEST_F(StringDatabase, HoldsEightSetsOfUpTo1024Keys)
{
    std::vector<disc::StringSet> sets;
    for (int set = 0; set < 9; ++set)
        sets.push_back({std::to_string(set), {{"twice", "first"}, {"twice", "second"}}});
    // After the two "twice" entries, the key "1024" is the 1024th entry and "1025" is one more
    // than a set holds.
    for (int key = 3; key <= 1025; ++key)
        sets[8].entries.push_back({std::to_string(key), "text"});
    app.data.Write("strings/English.str", disc::WriteStringFile(sets));

    for (int set = 0; set < 9; ++set)
        EXPECT_EQ(gStringDB.loadBlock("English", std::to_string(set)), set < 8) << set;
    gStringDB.destroyBlock("3");
    ASSERT_TRUE(gStringDB.loadBlock("English", "8"));

    EXPECT_EQ(gStringDB.getText("3", "twice"), nullptr);
    EXPECT_STREQ(gStringDB.getText("7", "twice"), "first");
    EXPECT_STREQ(gStringDB.getText("8", "1024"), "text");
    EXPECT_EQ(gStringDB.getText("8", "1025"), nullptr);
}

TEST_F(StringDatabase, RefusesDamagedFiles)
{
    const DamagedFile file{app, "strings/English.str", kByHand, [] {
                               const bool loaded = gStringDB.loadBlock("English", "ui");
                               // A set left loaded would answer true without being read again,
                               // which would hide the next damaged copy.
                               gStringDB.destroy();
                               return loaded;
                           }};
    // Bytes 14 and 33 are the zeros that end "ui" and "go".
    file.ExpectRefused({{14, {'x'}, "a name has no end"}, {33, {'x'}, "a name has no end"}});
    file.ExpectTruncationsRefused(kByHand.size() - 2);
    file.ExpectCorruptionSurvived(15, kByHand.size());
}

TEST_F(StringDatabase, ALastTextEndsWithTheFileWithoutItsZeroByte)
{
    // The last text starts at byte 52 of 54. With 53 bytes its one letter is left; with 52 it is
    // empty.
    for (const auto& [size, last] : {std::pair{kByHand.size() - 1, "\xE0"}, {kByHand.size() - 2, ""}}) {
        app.data.Write("strings/English.str", std::span(kByHand).first(size));
        ASSERT_TRUE(gStringDB.loadBlock("English", "ui")) << size;
        EXPECT_STREQ(gStringDB.getText("ui", "\xE9"), last) << size;
        EXPECT_STREQ(gStringDB.getText("ui", "go"), "Go!") << size;
        gStringDB.destroy();
    }
}

}  // namespace
