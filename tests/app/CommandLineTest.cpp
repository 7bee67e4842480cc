/*
 * Feeds argument lists to ReadCommandLine and checks the AppSettings that come back: how an option
 * is recognised, which field it sets and what happens to odd, missing or overlong values. Each
 * call starts from a fresh list, so no result depends on an earlier one.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

AppSettings Read(const std::vector<const char*>& arguments)
{
    return ReadCommandLine(arguments);
}

TEST(CommandLine, OptionsTakeAnyPrefixAndAnyCase)
{
    // The empty argument is skipped. "576px" is read up to its first letter as 576, "a" gives 0,
    // and "-4" is taken as a number although it starts like an option.
    const AppSettings settings = Read({"/PATH", "X", "", "-resolution", "720", "576px", "+VirtualRes", "a", "-4"});
    EXPECT_EQ(settings.dataPath, "X");
    EXPECT_EQ(std::pair(settings.width, settings.height), std::pair(720, 576));
    EXPECT_EQ(std::pair(settings.virtualWidth, settings.virtualHeight), std::pair(0, -4));
}

TEST(CommandLine, EachFlagHasItsOwnOption)
{
    const std::pair<const char*, bool AppSettings::*> flags[] = {
        {"-force60", &AppSettings::force60},
        {"-force30", &AppSettings::force30},
        {"-16:9", &AppSettings::widescreen},
        {"-antialias", &AppSettings::antialias},
        {"-fullscreen", &AppSettings::fullscreen},
        {"-progressive", &AppSettings::progressive},
        {"-progressivesoft", &AppSettings::progressiveSoft},
    };
    // Checks each option against each flag, so "-progressivesoft" must not set the flag of
    // "-progressive", with which it begins.
    for (const auto& [given, expected] : flags) {
        for (const auto& [option, flag] : flags)
            EXPECT_EQ(Read({given}).*flag, flag == expected) << given << ' ' << option;
    }
    EXPECT_FALSE(Read({"fullscreen", "--fullscreen", "-fullscreens"}).fullscreen);
}

TEST(CommandLine, AValueIsAlsoExaminedAsAnOption)
{
    const AppSettings settings = Read({"-path", "/fullscreen"});
    EXPECT_EQ(settings.dataPath, "/fullscreen");
    EXPECT_TRUE(settings.fullscreen);
}

TEST(CommandLine, MissingAndOverlongValuesAreHarmless)
{
    EXPECT_EQ(Read({"-path"}).dataPath, "");
    // A resolution needs both numbers; with one missing, the width is not set either.
    EXPECT_EQ(Read({"-resolution", "720"}).width, AppSettings::kUnset);

    // 300 characters exceed the limits of 64 and 127, where the text is cut. The path is kept
    // whole.
    const std::string text(300, 'x');
    const AppSettings settings = Read({"-language", text.c_str(), "-appname", text.c_str(), "-path", text.c_str()});
    EXPECT_EQ(settings.language.size(), 64u);
    EXPECT_EQ(settings.appName.size(), 127u);
    EXPECT_EQ(settings.dataPath, text);
}

}  // namespace
