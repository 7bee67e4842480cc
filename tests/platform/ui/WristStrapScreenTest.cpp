/*
 * Measures on the host's clock how long the strap screen stays, and samples pixels of finished
 * frames to see which picture is up. Plain coloured pictures stand for the real ones, so a colour
 * names the picture. Show sets the language, runs the screen to its end and returns the seconds; a
 * result near zero means it was skipped. The counter wrist_ab_count and the settings are global
 * and outlive a test, so tests that depend on them set them first.
 */
#include "disc/formats/picture/TextureSetWriter.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/os/Interrupt.h"
#include "platform/core/AppSettings.h"
#include "platform/core/HALSystem.h"
#include "platform/core/ZRSystem.h"
#include "platform/storage/ZRDiscError.h"
#include "tests/support/TestControllers.h"

#include <gtest/gtest.h>

namespace {

/// A red picture and a blue one.
void WritePictures(const TestControllers& game, const std::string& set)
{
    const auto plain = [](const char* name, Color color) {
        return disc::EncodeTexture(name, disc::Image(8, 8, color));
    };
    game.data.Write("textures/" + set + ".tex",
                    disc::WriteTextureSet({plain("wrista", Color::Red), plain("wristb", Color::Blue)}));
}

/// How long the screen lasted, in seconds.
double Show(bool withSecondPicture = true)
{
    const host::Ticks start = host::Now();
    g_App->system->SetLanguage();
    g_App->system->ShowWristStrapScreen(withSecondPicture);
    return host::TicksToSeconds(host::Now() - start);
}

TEST(StrapScreen, FadesInAndShowsEachPictureTwice)
{
    wrist_ab_count = 0;  // as the console starts
    TestControllers game({.language = host::Language::Dutch});
    WritePictures(game, "WEU_Dut");

    // Static because the handler captures nothing and must still reach both this list and the
    // interrupt itself.
    static std::vector<GXColor> seen;
    static host::Interrupt look([] {
        seen.push_back(host::ReadFinishedFrame().At(630, 470));
        // The handler sets itself again, so the looks come at 0.25, 3, 8, 13 and 18 seconds. The
        // next would be at 23, after the screen has ended, which leaves five.
        look.RaiseAfter(host::SecondsToTicks(seen.size() == 1 ? 2.75 : 5.0));
    });
    look.RaiseAfter(host::SecondsToTicks(0.25));

    // One picture lasts 6 seconds, two last 11 and four last 21: five for each picture and one
    // more in all.
    EXPECT_NEAR(Show(), 21.0, 0.15);
    ASSERT_EQ(seen.size(), 5u);
    // A quarter of a second in, the red is at about half strength, so the fade is halfway.
    EXPECT_NEAR(seen[0].r, 128, 20);
    // The looks at 3 and 13 seconds fall on the first picture, those at 8 and 18 on the second.
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_TRUE(IsNearRgb(seen[i], i % 2 ? GXColor{255, 0, 0, 255} : GXColor{0, 0, 255, 255})) << i;
    EXPECT_EQ(g_App->textureMgr->FindSet("WEU_Dut"), nullptr);
}

TEST(StrapScreen, ALaterOneShowsEachPictureOnce)
{
    wrist_ab_count = 0;
    TestControllers game;
    WritePictures(game, "WEU_Eng");
    EXPECT_NEAR(Show(), 21.0, 0.15);
    // The count was raised by the showing before and is not reset here, so the pictures come once
    // instead of twice.
    EXPECT_NEAR(Show(), 11.0, 0.15);
}

TEST(StrapScreen, AConsoleSetToDutchKeepsItsPicturesUntilAnOptionNamesNoLanguage)
{
    TestControllers game({.language = host::Language::Dutch});
    WritePictures(game, "WEU_Dut");
    const struct {
        const char* option;
        bool dutchPictures;
    } cases[] = {{"", true}, {"french", true}, {"Dutch", false}, {"french", false}};
    // The order of the cases matters, because the choice carries over: "french" still gives the
    // Dutch pictures before the option "Dutch" has been seen, and none after it. Since no other
    // set is written, a change of set shows as a time of zero.
    for (const auto& c : cases) {
        g_AppSettings.language = c.option;
        EXPECT_NEAR(Show(false), c.dutchPictures ? 6.0 : 0.0, 0.1) << c.option;
    }
    g_AppSettings.language.clear();
}

TEST(StrapScreen, AWideScreenHasASetAndPicturesOfItsOwn)
{
    g_AppSettings.widescreen = true;
    TestControllers game({.widescreen = true});
    const auto plain = [](const char* name, Color color) {
        return disc::EncodeTexture(name, disc::Image(8, 8, color));
    };
    game.data.Write("textures/WEU_Eng.tex", disc::WriteTextureSet({plain("wrista16", Color::Red)}));
    // Green exists solely as the wide picture of the wide set. Red would mean that the wrong set
    // or the wrong name was used.
    game.data.Write("textures/WEU_Eng_16x9.tex",
                    disc::WriteTextureSet({plain("wrista", Color::Red), plain("wrista16", Color::Green)}));

    static GXColor seen;
    static host::Interrupt look([] { seen = host::ReadFinishedFrame().At(320, 240); });
    look.RaiseAfter(host::SecondsToTicks(3.0));
    EXPECT_NEAR(Show(false), 6.0, 0.1);
    EXPECT_TRUE(IsNearRgb(seen, {0, 255, 0, 255}));
    EXPECT_LT(Show(true), 0.2) << "without its second wide picture";
}

TEST(StrapScreen, AButtonEndsItButNotBeforeItCanHaveBeenRead)
{
    // The press at 1 second is too early to count. The one at 3.5 ends the screen, and half a
    // second of fading makes 4.0; H at 3 does not end it. P stays down through the second showing,
    // which still runs its full 6 seconds.
    TestControllers game({.script = "1 tap Return\n2.4 down P\n3 tap H\n3.5 tap Return\n99 power"});
    WritePictures(game, "WEU_Eng");
    EXPECT_NEAR(Show(), 4.0, 0.1);
    EXPECT_NEAR(Show(false), 6.0, 0.1);
}

TEST(StrapScreen, AResetAfterItWasReadSkipsItNextTime)
{
    const struct {
        const char* script;
        bool wrongDisc;
        uint32_t code;
    } cases[] = {{"2.4 reset\n9 power", false, 0}, {"2.7 reset\n9 power", true, 0}, {"2.7 reset\n9 power", false, 25}};
    for (const auto& c : cases) {
        TestControllers game({.script = c.script});
        WritePictures(game, "WEU_Eng");
        g_WrongDisc = c.wrongDisc;
        const host::Ending ending = host::Run([] { Show(); });
        EXPECT_EQ(ending.cause, host::Ending::Cause::Restart);
        EXPECT_EQ(ending.restart.resetCode, c.code);
    }

    TestControllers game({.restart = {.resetCode = 25}});
    WritePictures(game, "WEU_Eng");
    // Exactly zero: with the code handed over, not even one frame may pass.
    EXPECT_EQ(Show(), 0.0);
}

TEST(StrapScreen, IsSkippedWithoutItsPictures)
{
    TestControllers game;
    EXPECT_LT(Show(), 0.2);
    game.data.Write("textures/WEU_Eng.tex",
                    disc::WriteTextureSet({disc::EncodeTexture("wrista", disc::Image(8, 8, Color::Red))}));
    EXPECT_LT(Show(), 0.2);
    EXPECT_NE(g_App->textureMgr->FindSet("WEU_Eng"), nullptr) << "a set without its second picture stays loaded";
}

}  // namespace
