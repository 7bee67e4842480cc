/*
 * Captures the error stream and compares it with the exact line expected, in which control bytes
 * and broken UTF-8 appear as escapes while valid accented letters pass through.
 */
#include "platform/util/Report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Report, ShowsANameFromADamagedFileAsTheHostEchoesOne)
{
    // Some literals are split because the 2 after \x9b would otherwise be read as a further digit
    // of the escape.
    const struct {
        std::string name, shown;
    } cases[] = {
        {"A\n\x1b[2J.TGA", "A\\x0A\\x1B[2J.TGA"},
        {"A\x7f.TGA", "A\\x7F.TGA"},
        {"A\x9b"
         "2J.TGA",
         "A\\x9B2J.TGA"},  // the terminal's one-byte escape
        {"A\xc2\x9b"
         "2J.TGA",
         "A\\xC2\\x9B2J.TGA"},  // the same, spelt in UTF-8
        {"A\xff\xc3.TGA", "A\\xFF\\xC3.TGA"},
        {"A\\x41.TGA", "A\\\\x41.TGA"},  // it cannot pass for an escape
        {"\xc3\xa9T\xc3\xa9.TGA", "\xc3\xa9T\xc3\xa9.TGA"},
    };
    // Called before and after, so that reports in other tests have no bearing on these, nor these
    // on others.
    ForgetReportedFiles();
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        ReportBadFile(c.name, "is cut short");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "cornerbeat: " + c.shown + ": is cut short\n") << c.shown;
    }
    ForgetReportedFiles();
}

TEST(Report, ShowsEveryOtherLineWithWhatTheTerminalWouldNotPrintEscaped)
{
    testing::internal::CaptureStderr();
    Report("the scene \"%s\" is \"%s\"", "\x7f\xc2\x85\x1b", "caf\xc3\xa9");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "cornerbeat: the scene \"\\x7F\\xC2\\x85\\x1B\" is \"caf\xc3\xa9\"\n");
}

}  // namespace
