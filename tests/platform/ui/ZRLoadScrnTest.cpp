/*
 * Writes small picture sets into the test data, drives the load screen through Init, Update and
 * Shutdown, and compares pixels of the finished frame with known colours. The set has to be in
 * place before Init. Update finishes a frame by itself, so the tests read that frame directly, or
 * count frames where no picture can be shown.
 */
#include "platform/ui/ZRLoadScrn.h"

#include "disc/formats/picture/TextureSetWriter.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/video/VI.h"
#include "platform/core/AppSettings.h"
#include "platform/core/ZRSystem.h"
#include "platform/storage/ZRFileIO.h"
#include "tests/support/TestGraphics.h"

namespace {

/// The splash is blue, and frame n of the disc has a red of 50 n.
disc::Bytes Pictures()
{
    std::vector textures{disc::EncodeTexture("splash", {{Color::Blue}})};
    for (int n = 1; n <= 4; ++n)
        textures.push_back(
            disc::EncodeTexture("disc" + std::to_string(n), {64, 64, {static_cast<uint8_t>(50 * n), 0, 0}}));
    return disc::WriteTextureSet(textures);
}

TEST(LoadScreen, SpinsItsDiscOnlyInItsOwnFrames)
{
    TestGraphics graphics(TestGraphics::kPal);
    graphics.data.Write("textures/Load_Eng.tex", Pictures());
    ZRLoadScrn& screen = *g_App->loadScreen;
    screen.Init();

    // Update steps the disc before it draws: from frame 1 to frame 2 with red 100, then on to 150
    // and 200, and after frame 4 back to frame 1 with red 50.
    for (const uint8_t red : {100, 150, 200, 50}) {
        const uint32_t start = VIGetRetraceCount();
        screen.Update();
        EXPECT_EQ(VIGetRetraceCount() - start, 2u);

        const host::Picture picture = host::ReadFinishedFrame();
        // The disc covers 64 by 64 pixels from (544, 432), so (607, 495) is its last pixel, while
        // (543, 432) just beside it shows the splash.
        EXPECT_TRUE(IsNearRgb(picture.At(544, 432), {red, 0, 0}));
        EXPECT_TRUE(IsNearRgb(picture.At(607, 495), {red, 0, 0}));
        EXPECT_TRUE(IsNearRgb(picture.At(543, 432), {0, 0, 255}));
        EXPECT_TRUE(IsNearRgb(picture.At(639, 527), {0, 0, 255}));
    }
    EXPECT_TRUE(IsNearRgb(graphics.Shoot().At(560, 450), {0, 0, 0}));

    // With this set, loading a texture draws the screen during the wait, without a call to Update.
    g_App->fileIO->keepLoadScreenAlive = true;
    graphics.LoadTexture(disc::EncodeTexture("any", {{Color::Red}}));
    EXPECT_TRUE(IsNearRgb(host::ReadFinishedFrame().At(0, 0), {0, 0, 255})) << "waiting for the disc shows it";

    screen.Shutdown();
    EXPECT_TRUE(g_App->render2D->GetSpriteList()->GetSprites().empty());
    EXPECT_FALSE(g_App->textureMgr->FindSet("LoadScrn"));
}

TEST(LoadScreen, EachLanguageFindsItsPicturesOnTheSampleDisc)
{
    // Japanese has no set of its own here and takes the English one.
    const std::pair<const char*, std::string> cases[] = {{"french", "Fre"},  {"german", "Ger"}, {"spanish", "Spa"},
                                                         {"italian", "Ita"}, {"dutch", "Dut"},  {"japanese", "Eng"}};
    TestGraphics graphics;
    for (const auto& [language, suffix] : cases) {
        g_AppSettings.language = language;
        graphics.CopyFromSampleDisc("textures/Load_" + suffix + ".tex");
        g_App->system->SetLanguage();
        g_App->loadScreen->Init();
        graphics.RunFrame();
        g_App->loadScreen->Update();
        EXPECT_TRUE(IsNearRgb(host::ReadFinishedFrame().At(320, 164), {255, 246, 230})) << suffix;
        g_App->loadScreen->Shutdown();
    }
}

TEST(LoadScreen, StaysOffWithoutItsSetOrItsDisc)
{
    TestGraphics graphics;
    // The first file is no texture set and the second is a set without textures. After either,
    // Update must finish no frame.
    for (const disc::Bytes& file : {disc::Bytes{1, 2, 3}, disc::WriteTextureSet({})}) {
        graphics.data.Write("textures/Load_Eng.tex", file);
        g_App->loadScreen->Init();
        g_App->loadScreen->Update();
        g_App->loadScreen->Shutdown();
        EXPECT_EQ(g_App->display->GetFrameCount(), 0u);
    }
}

}  // namespace
