/*
 * Checks what host::SettingsFromEnvironment makes of the environment: picture options, input
 * script, save folder and language. SettingsWith writes the whole set of variables before it reads
 * the settings, so no value leaks from one call into the next.
 */
#include "host/Settings.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// A name left out is set to the empty string, which has to count as unset. HOME alone has a
// default, and emplace keeps a HOME that the caller gave.
host::Settings SettingsWith(std::map<std::string, std::string> variables)
{
    variables.emplace("HOME", "/home/player");
    for (const char* name : {"HOME", "XDG_DATA_HOME", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "CORNERBEAT_SAVES",
                             "CORNERBEAT_TV", "CORNERBEAT_ASPECT", "CORNERBEAT_SCRIPT"})
        setenv(name, variables[name].c_str(), 1);
    const TempFolder disc;
    disc.MakeFolder("data_Wii");
    return host::SettingsFromEnvironment(disc.Path());
}

TEST(HostSettings, ComeFromTheEnvironment)
{
    const host::Settings plain = SettingsWith({});
    EXPECT_EQ(plain.tv, host::TvStandard::Ntsc);
    EXPECT_FALSE(plain.widescreen);
    EXPECT_FALSE(plain.unattended);

    // Declared before the settings are read, so that the script's file is there; the setting holds
    // its text.
    const TempFolder folder;
    const host::Settings chosen = SettingsWith({{"CORNERBEAT_TV", "pal60"},
                                                {"CORNERBEAT_ASPECT", "16:9"},
                                                {"CORNERBEAT_SCRIPT", folder.Write("s", "1 power")}});
    EXPECT_EQ(chosen.tv, host::TvStandard::Pal60);
    EXPECT_TRUE(chosen.widescreen);
    EXPECT_TRUE(chosen.unattended);
    EXPECT_EQ(chosen.script, "1 power");
}

TEST(HostSettings, SavesGoToTheMostSpecificFolder)
{
    // A relative XDG_DATA_HOME is passed over for the default under HOME, while CORNERBEAT_SAVES
    // is taken as it stands, with nothing appended.
    EXPECT_EQ(SettingsWith({{"XDG_DATA_HOME", "relative"}}).saveFolder, "/home/player/.local/share/cornerbeat");
    EXPECT_EQ(SettingsWith({{"XDG_DATA_HOME", "/data"}}).saveFolder, "/data/cornerbeat");
    EXPECT_EQ(SettingsWith({{"XDG_DATA_HOME", "/data"}, {"CORNERBEAT_SAVES", "here"}}).saveFolder, "here");
}

TEST(HostSettings, TheLanguageFollowsTheLocale)
{
    using enum host::Language;
    EXPECT_EQ(SettingsWith({}).language, English);
    EXPECT_EQ(SettingsWith({{"LANG", "de_AT.UTF-8"}}).language, German);
    EXPECT_EQ(SettingsWith({{"LANG", "de_AT.UTF-8"}, {"LC_ALL", "C"}}).language, English);
    EXPECT_EQ(SettingsWith({{"LANG", "de_AT.UTF-8"}, {"LANGUAGE", "nl:en"}}).language, Dutch);
    // A three-letter code must not pass for French by its first two letters.
    EXPECT_EQ(SettingsWith({{"LANG", "frr_DE"}}).language, English);
}

}  // namespace
