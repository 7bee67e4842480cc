/*
 * Checks how the app chooses its language and how it answers the power and reset buttons.
 * SetLanguage is judged by its result and by its exact output to stderr. For the buttons, a
 * command is given to the host and polled, and host::Run then tells whether the next update
 * returned or ended the program.
 */
#include "platform/core/ZRSystem.h"

#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "platform/core/AppSettings.h"
#include "platform/storage/ZRMemCard.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace {

TEST(ZRSystem, TheOptionPrevailsOverTheConsolesLanguageAndANameItLacksIsSaidToGiveEnglish)
{
    // A console set to Dutch gets English without a word, while the option "dutch" is honoured.
    // Names are compared exactly, so "Dutch" is unknown, and an unknown name gives English and not
    // the console's language.
    const struct {
        host::Language console;
        const char* option;
        Language expected;
        const char* said;
    } cases[] = {
        {host::Language::German, "", Language::German, ""},
        {host::Language::French, "", Language::French, ""},
        {host::Language::Japanese, "", Language::Japanese, ""},
        {host::Language::Dutch, "", Language::English, ""},
        {host::Language::German, "dutch", Language::Dutch, ""},
        {host::Language::German, "japanese", Language::Japanese, ""},
        {host::Language::German, "Dutch", Language::English,
         "cornerbeat: no language \"Dutch\" (english, french, german, spanish, italian or dutch, in lower case): "
         "playing in "
         "english\n"},
        {host::Language::French, "klingon", Language::English,
         "cornerbeat: no language \"klingon\" (english, french, german, spanish, italian or dutch, in lower case): "
         "playing in "
         "english\n"},
        // The name comes from outside: it may neither break the line nor steer the terminal.
        {host::Language::French, "en\nglish\x1b[2J\r\v\xff", Language::English,
         "cornerbeat: no language \"en\\x0Aglish\\x1B[2J\\x0D\\x0B\\xFF\" (english, french, german, spanish, italian "
         "or dutch, in "
         "lower case): playing in english\n"},
    };
    for (const auto& c : cases) {
        const TestApp app({.language = c.console});
        // Set after the app is made and before SetLanguage, which reads it.
        g_AppSettings.language = c.option;
        testing::internal::CaptureStderr();
        g_App->system->SetLanguage();
        // The whole output is compared, so the cases with an empty text also prove that nothing is
        // said.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.option;
        EXPECT_EQ(g_App->system->GetLanguage(), c.expected) << c.option;
    }
}

TEST(ZRSystem, ActsOnTheButtonsAtItsNextUpdate)
{
    using enum host::Ending::Cause;
    for (const auto& [button, expected] : {std::pair{"power", PowerOff}, {"reset", Restart}}) {
        const TestApp app;
        const auto update = [] { g_App->system->Update(); };
        // Shows that an update without a press simply returns, so the ending below is due to the
        // button.
        EXPECT_EQ(host::Run(update).cause, Returned);
        host::RunCommand(button);
        host::Poll();
        EXPECT_EQ(host::Run(update).cause, expected);
    }
}

TEST(ZRSystem, TheButtonsWaitForTheSaveServiceButNotForTheControllerCheck)
{
    using enum host::Ending::Cause;
    using enum _MEMCARD_OPERATION;
    const auto update = [] { g_App->system->Update(); };
    for (const auto& [button, expected] : {std::pair{"power", PowerOff}, {"reset", Restart}}) {
        const TestApp app;
        ZRMemCard& saves = *g_App->memCard;
        saves.SetOperation(Save);
        // The operation has to be under way before the button is pressed, which the next line
        // makes sure of.
        saves.Update();
        ASSERT_FALSE(saves.IsIdle());
        host::RunCommand(button);
        host::Poll();
        EXPECT_EQ(host::Run(update).cause, Returned) << button;
        // A second update shows that waiting goes on for as long as the save does.
        EXPECT_EQ(host::Run(update).cause, Returned) << button;

        // The button is not pressed again. The earlier press was kept through the save and takes
        // effect as soon as the operation is one that need not be waited for.
        saves.SetOperation(ControllerCheck);
        EXPECT_EQ(host::Run(update).cause, expected) << button;
    }
}

}  // namespace
