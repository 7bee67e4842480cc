/*
 * Pins down how the string helpers treat size limits, terminators and bytes above 0x7F, including
 * points where they differ from the C functions of similar name.
 */
#include "platform/util/String.h"

#include "platform/util/Latin1.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

TEST(String, StrstrEndsPastTheMatchAndNeverGoesBack)
{
    // The end is the offset just past the match, or -1 for null. In "aaab" the third a breaks the
    // match begun at the first, and the text is not read again from the second, so "aab" is
    // missed.
    const struct {
        const char* text;
        const char* pattern;
        int end;
    } cases[] = {
        {"DATA_WII/FONTS", "DATA_WII", 8},
        {"xaab", "aab", 4},
        {"aaab", "aab", -1},
        {"abab", "abc", -1},
        {"abc", "", 3},
        {"", "", -1},
        {"ab", "abc", -1},
    };
    for (const auto& c : cases) {
        const char* end = String::Strstr(c.text, c.pattern);
        EXPECT_EQ(end ? end - c.text : -1, c.end) << c.text << " / " << c.pattern;
    }
}

TEST(String, ComparisonsGiveTheDifferenceOfUnsignedBytes)
{
    EXPECT_EQ(String::Strcmp("a", "ab"), -98);
    EXPECT_EQ(String::Strcmp("\xE9", "e"), 0xE9 - 'e');
    EXPECT_EQ(String::Strncmp("abX", "abY", 2), 0);
    EXPECT_EQ(String::Strncmp("abX", "abY", 3), -1);
    EXPECT_EQ(String::Stricmp("ABC", "abd"), -1);
    EXPECT_EQ(String::Stricmp("abc", "ABC"), 0);
    // Letters fold to lower case, so what is left over is 'c' less the terminator's 0, not 'C'.
    EXPECT_EQ(String::Stricmp("abC", "AB"), 'c');
    EXPECT_NE(String::Stricmp("\xC9", "\xE9"), 0);
}

TEST(String, CopyAlwaysTerminatesButStrncpyDoesNot)
{
    char field[4] = {'?', '?', '?', '?'};
    // Three characters use up the count and leave no room for a terminator, while a shorter source
    // is padded with zeros up to the count.
    String::Strncpy(field, "abcdef", 3);
    EXPECT_THAT(field, ElementsAre('a', 'b', 'c', '?'));
    String::Strncpy(field, "x", 3);
    EXPECT_THAT(field, ElementsAre('x', 0, 0, '?'));

    EXPECT_TRUE(String::Copy(field, "abc"));
    // Four characters need five bytes, so the copy is cut to three and reports it.
    EXPECT_FALSE(String::Copy(field, "wxyz"));
    EXPECT_STREQ(field, "wxy");
}

TEST(String, TheExtensionFollowsTheLastDotWhereverThatIs)
{
    char extension[16] = "untouched";
    EXPECT_FALSE(String::GetExtension("plain", extension));
    EXPECT_STREQ(extension, "untouched");
    EXPECT_TRUE(String::GetExtension("a.b.c", extension));
    EXPECT_STREQ(extension, "c");
    EXPECT_TRUE(String::GetExtension("dir.ab/file", extension));
    EXPECT_STREQ(extension, "ab/file");
}

TEST(String, AccentedLettersAreOneByteThatIsNeitherFoldedNorWidenedPlainly)
{
    char text[8];
    String::Copy(text, "aé1À"_latin1);
    EXPECT_STREQ(String::ToUpper(text), "A\xE9"
                                        "1\xC0");
    // Bytes above 0x7F are widened with their sign, so 0xE9 becomes 0xFFE9 and not 0x00E9.
    uint16_t wide[5];
    String::AsciiToUnicode(text, wide);
    EXPECT_THAT(wide, ElementsAre(0x41, 0xFFE9, 0x31, 0xFFC0, 0));
    EXPECT_EQ(Utf8ToLatin1("€", text), nullptr);
}

}  // namespace
