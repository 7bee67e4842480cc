/*
 * Checks how text is made fit to show in messages. Echo escapes quotes, backslashes and bytes that
 * are not printable UTF-8, and shortens long text; EchoLine leaves quotes and backslashes alone
 * and does not shorten, so it can be applied to a line that already contains echoed text.
 */
#include "base/Echo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Echo, ShowsPrintableUtf8AsItIsAndEscapesEveryOtherByte)
{
    const struct {
        std::string text, expected;
    } cases[] = {
        {"plain words: 1.5 shot a.png", "plain words: 1.5 shot a.png"},
        {"\n\r\v\t\x1b\x7f", "\\x0A\\x0D\\x0B\\x09\\x1B\\x7F"},
        {"\"\\", "\\\"\\\\"},
        {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb5"},
        {"\xc2\x9b"
         "2J",
         "\\xC2\\x9B2J"},                              // the terminal's one-character escape, spelt in UTF-8
        {"\xc0\xaf", "\\xC0\\xAF"},                    // a slash spelt longer than it need be
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // half of a UTF-16 pair
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond the last character
        {"\xf8\x88\x80\x80\x80", "\\xF8\\x88\\x80\\x80\\x80"},
        {"\xe2\x82", "\\xE2\\x82"},  // cut short
        {"\xa9\xff", "\\xA9\\xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::Echo(c.text), c.expected) << c.expected;
}

TEST(Echo, KeepsTheEndsOfALongText)
{
    const std::string longest = std::string(80, 'a') + std::string(80, 'b');
    EXPECT_EQ(base::Echo(longest), longest);
    // At 161 bytes the middle is dropped: the first 80 and the last 80 remain, the latter being 79
    // times b and the c.
    EXPECT_EQ(base::Echo(longest + 'c'), std::string(80, 'a') + "..." + std::string(79, 'b') + 'c');
    // The cut comes before the escaping: 160 line breaks remain, each four characters long when
    // escaped, plus three dots, which makes 643.
    EXPECT_EQ(base::Echo(std::string(100000, '\n')).size(), 160 * 4 + 3);
}

TEST(Echo, ALineEscapesOnlyWhatTheTerminalWouldNotPrintAndLeavesAnEchoedTextAsItIs)
{
    EXPECT_EQ(base::EchoLine("a \"b\" c\\d \xc3\xa9\x1b[2J\n\xc2\x9b\xff"),
              "a \"b\" c\\d \xc3\xa9\\x1B[2J\\x0A\\xC2\\x9B\\xFF");
    for (const std::string& text : {std::string("\"\\\x1b"), std::string("\xe2\x82"), std::string(200, '\n')})
        EXPECT_EQ(base::EchoLine(base::Echo(text)), base::Echo(text));
}

}  // namespace
