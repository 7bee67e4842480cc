/*
 * Checks the messages that interrupt the game when a remote is lost, lacks its Nunchuk, is too far
 * away or runs low on battery. The tests change the state of a simulated remote, let frames pass
 * and read the message through Shown. ExpectPlaying covers the opposite case, in which no message
 * is up and the game runs with its own focus. Distance and battery messages also wait for
 * controllerCheckPassed, which those tests set themselves.
 */
#include "host/os/Clock.h"
#include "host/os/Interrupt.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRSystem.h"
#include "platform/storage/ZRMemCard.h"
#include "tests/support/TestControllers.h"

#include <gmock/gmock.h>

namespace {

using host::GetRemote;
using testing::HasSubstr;

// Gives empty text when no message is up, since a std::string must not be built from a null
// pointer.
std::string Shown()
{
    const char* text = g_App->inputManager->alerts.GetShownText();
    return text ? text : "";
}

void ExpectPlaying()
{
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(g_App->paused);
    EXPECT_TRUE(g_App->inputManager->alerts.IsIdle());
    EXPECT_STREQ(g_App->inputManager->GetFocus(), "Main");
}

TEST(Alerts, ALostRemoteHoldsTheGameUntilItIsBackWithItsNunchuk)
{
    TestControllers game;
    game.DressPopup();
    const GXColor before = game.Shoot().At(120, 100);
    game.Do("unplug 1");
    EXPECT_EQ(Shown(), "Communications with the Wii Remote of player 1 have been interrupted. "
                       "Press the A Button to continue.");
    EXPECT_TRUE(g_App->paused);
    EXPECT_GT(host::ReadFinishedFrame().At(120, 100).g, before.g + 128);

    GetRemote(0).SetExtension(WPADDevice::Core);
    game.Do("plug 1");
    // The remote is back but its Nunchuk is not, so pressing the button does not yet return to the
    // game.
    for (int press = 0; press < 2; ++press) {
        game.Do("tap Return");
        EXPECT_THAT(Shown(), HasSubstr("Connect the Nunchuk"));
    }
    GetRemote(0).SetExtension(WPADDevice::Nunchuk);
    game.Do("tap Return", 16);
    ExpectPlaying();

    GetRemote(0).SetExtension(WPADDevice::Core);
    game.Step(8);
    EXPECT_THAT(Shown(), HasSubstr("Connect the Nunchuk"));
    // A lost remote takes precedence over a missing Nunchuk, so the message changes while one is
    // up.
    game.Do("unplug 1");
    EXPECT_THAT(Shown(), HasSubstr("interrupted"));
}

TEST(Alerts, NameThePlayerListenOnlyToThemAndKeepSomeoneElsesPause)
{
    TestControllers game;
    // The pause is there before the alert, so ending the alert must not clear it. Return leaves
    // player 2's message up, and Space ends it.
    game.enginePaused = g_App->paused = true;
    game->SetNumberJoypadsInUse(2);
    game.Step(8);
    game.Do("tap Return");
    EXPECT_THAT(Shown(), HasSubstr("player 2"));
    game.Do("tap Space");
    EXPECT_TRUE(game->alerts.IsIdle() && g_App->paused);
}

TEST(Alerts, WaitForTheStartupCheckAndForBeingSwitchedOn)
{
    TestControllers game;
    bool checked = false;
    game->startupCheckDone = &checked;
    game.Do("unplug 1");
    ExpectPlaying();
    checked = true;
    game->alertChecksEnabled = false;
    game.Step(8);
    ExpectPlaying();
    // The remote went missing well before this, so the checks must look at its present state and
    // not just at the moment of loss.
    game->alertChecksEnabled = true;
    game.Step(8);
    EXPECT_NE(Shown(), "");
}

TEST(Alerts, TooFarLastsUntilThePlayerIsWithinReach)
{
    TestControllers game;
    game->SetRequiresPointer(0, true);
    GetRemote(0).sensors.distance = 2.6f;
    game.Step(8);
    ExpectPlaying();

    g_App->memCard->controllerCheckPassed = true;
    game.Step(8);
    game.Do("tap Return");
    EXPECT_THAT(Shown(), HasSubstr("closer"));
    // At 2.6 Return leaves the message up; at 2.5, which still counts as within reach, the same
    // key ends it.
    GetRemote(0).sensors.distance = 2.5f;
    game.Do("tap Return");
    ExpectPlaying();
}

TEST(Alerts, ALowBatteryIsMentionedEveryThreeMinutesAndOnlyTheFirstPadIsAsked)
{
    TestControllers game;
    g_App->memCard->controllerCheckPassed = true;
    GetRemote(0).sensors.battery = 2;
    GetRemote(1).sensors.battery = 0;
    game.Do("plug 2", 100);
    ExpectPlaying();

    GetRemote(0).sensors.battery = 1;
    game.Step(88);
    EXPECT_THAT(Shown(), HasSubstr("Player 1, the battery"));
    game.Do("tap Return", 100);
    ExpectPlaying();

    host::Sleep(180 * host::kTicksPerSecond);
    game.Step(8);
    EXPECT_THAT(Shown(), HasSubstr("Player 1, the battery"));
}

TEST(Alerts, ABatteryThatIsFineAgainBeforeTheStartupCheckRaisesNoAlert)
{
    TestControllers game;
    GetRemote(0).sensors.battery = 1;
    game.Step(88);
    ExpectPlaying();
    // The low level must not be kept for later: when the check passes the battery is fine again,
    // so nothing may be shown.
    GetRemote(0).sensors.battery = 2;
    game.Step(88);
    g_App->memCard->controllerCheckPassed = true;
    game.Step(8);
    ExpectPlaying();

    GetRemote(0).sensors.battery = 0;
    game.Step(88);
    EXPECT_THAT(Shown(), HasSubstr("the battery"));
}

TEST(Alerts, SpeakTheGamesLanguageOrElseEnglish)
{
    // The French text is split after its last \xE9 because a hexadecimal escape takes in the
    // hexadecimal digits that follow it, and the c of "commande" is one.
    for (const auto& [language, text] : {std::pair{"french", "t\xE9l\xE9"
                                                             "commande Wii du joueur 1"},
                                         std::pair{"japanese", "Communications with the Wii Remote of player 1"}}) {
        TestControllers game;
        g_AppSettings.language = language;
        g_App->system->SetLanguage();
        game.Do("unplug 1");
        EXPECT_THAT(Shown(), HasSubstr(text));
    }  // and each is shut down in the middle of its alert
}

}  // namespace
