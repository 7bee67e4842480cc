/*
 * Opens the home menu over a running test game with typed keys and checks what the player would
 * see and hear. The evidence is one pixel of the first card, the peak of recorded sound, the state
 * of the menu and the way the program ended. In each test the menu or its files are set up first,
 * then H is tapped, and enough frames pass for fades before the screen is judged.
 */
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "platform/ui/ZRUI.h"
#include "tests/support/TestAudio.h"
#include "tests/support/TestControllers.h"

#include <gmock/gmock.h>

namespace {

using Cause = host::Ending::Cause;

constexpr int kSettle = 40;  // frames: enough for any fade
constexpr GXColor kMint{94, 228, 178, 255};

/// A plain part of the first card.
GXColor ResumeCard()
{
    return host::ReadFinishedFrame().At(75, 230);
}

// The files must be written before the bank is loaded, and the bank made current before its stream
// is played by name.
void PlayMusic(const TestControllers& game)
{
    const Samples tone = Tone(440, 8, 8000);
    game.data.Write("audio/streams/tone.adp", disc::WriteStream(tone, tone));
    game.data.Write("audio/streams/music.stb", disc::WriteStreamBank({.streams = {{"tone", "tone", "music"}}}));
    g_App->audio->LoadStreamBank("music", "music");
    g_App->audio->SetStreamBank("music");
    g_App->audio->PlayStream("tone", false, false, nullptr, ZRAudio::kDefaultVolume);
}

// Runs the game for the given frames and returns the loudest left sample from just that stretch,
// so listening also moves the game on.
int Listen(TestControllers& game, int frames = 6)
{
    const SoundRecording recording;
    game.Step(frames);
    return recording.Finish().left.Peak();
}

TEST(HomeButton, HoldsTheGameAndItsMusicAndLeavesBothAsItFoundThem)
{
    // The menu pauses the engine itself, so it must remember whether the engine was paused before
    // and restore that state.
    for (const bool alreadyPaused : {false, true}) {
        TestControllers game;
        game.StartHomeMenu();
        PlayMusic(game);
        game.enginePaused = alreadyPaused;
        game.Do("tap Space", 20);
        const int loudness = Listen(game);
        // Without audible music at this point, the silence expected later would prove nothing.
        ASSERT_GT(loudness, 1000);

        game.Do("tap H", 2);
        EXPECT_EQ(g_App->ui->IsMenuActive(), alreadyPaused) << "otherwise the sound fades first";
        game.Step(50);
        EXPECT_TRUE(g_App->ui->IsMenuActive() && game.enginePaused && !game->alertChecksEnabled);
        EXPECT_TRUE(IsNearRgb(ResumeCard(), kMint));
        EXPECT_EQ(Listen(game), 0);

        game.Do("tap Return", kSettle);
        EXPECT_TRUE(g_App->ui->IsClosed() && game->alertChecksEnabled);
        EXPECT_EQ(game.enginePaused, alreadyPaused);
        EXPECT_STREQ(game->GetFocus(), "Main");
        EXPECT_NEAR(Listen(game), loudness, 100);
        EXPECT_FALSE(game->IsControllerConnected(1)) << "it is not in use";
    }
}

TEST(HomeButton, AfterTheMenuARemoteInUseIsAskedForItsNunchuk)
{
    TestControllers game;
    game.StartHomeMenu();
    game.Do("tap H", kSettle);
    ASSERT_TRUE(g_App->ui->IsMenuActive());
    host::GetRemote(0).SetExtension(WPADDevice::Core);
    game.Step();
    // With the flag down, nothing points to the missing Nunchuk any more, so closing the menu
    // itself has to bring up the alert.
    game->pads[0].extensionCheck = false;  // as when the menu's own callbacks heard of it
    game.Do("tap Return", kSettle);
    // The text may be null when no alert is up; an empty string then gives a plain failure.
    const char* shown = game->alerts.GetShownText();
    EXPECT_THAT(shown ? shown : "", testing::HasSubstr("Connect the Nunchuk"));
}

TEST(HomeButton, TheMenuHasSoundsOfItsOwn)
{
    TestControllers game;
    game.StartHomeMenu();
    // No frames pass after the key, so the recording catches the sound from its start. No music
    // plays in this test, so what is heard comes from the menu.
    game.Do("tap H", 0);
    EXPECT_GT(Listen(game, 60), 1000);
    for (const char* key : {"tap Right", "tap Left"}) {
        game.Do(key, 0);
        EXPECT_GT(Listen(game, 12), 1000);
    }
}

TEST(HomeButton, RestartsOrQuitsByDpadOrPointer)
{
    const struct {
        std::vector<const char*> keys;
        std::optional<KPADVec2> pointer;
        Cause cause;
    } cases[] = {
        {{"tap Right"}, std::nullopt, Cause::Restart},
        {{"tap Down", "tap Down", "tap Down"}, std::nullopt, Cause::ReturnToMenu},
        {{}, KPADVec2{0.6f, 0.0f}, Cause::ReturnToMenu},
        {{"tap Right"}, KPADVec2{0.6f, -0.6f}, Cause::Returned},  // a click beside the cards
    };
    for (const auto& c : cases) {
        TestControllers game;
        game.StartHomeMenu();
        // A paused game has no sound to fade, so the menu opens without that delay.
        game.enginePaused = true;
        host::GetRemote(0).pointer = KPADVec2{0.6f, 0.1f};  // lying still over Quit
        game.Do("tap H");
        for (const char* key : c.keys)
            game.Do(key, 2);
        if (c.pointer)
            host::GetRemote(0).pointer = c.pointer;
        // The last case has Restart selected by the D-pad, but the click lands beside the cards,
        // so nothing is chosen and the lambda returns normally.
        EXPECT_EQ(host::Run([&] { game.Do("tap Return", 20); }).cause, c.cause);
    }
}

TEST(HomeButton, WhileForbiddenShowsASignButStillOpensOverAnAlert)
{
    TestControllers game;
    game.StartHomeMenu();
    const Sprite& sign = g_App->render2D->GetSpriteList()->GetSprites().front();
    ASSERT_STREQ(sign.name, "BanHome");
    g_App->ui->SetFlags(ZRUI::kForbidHomeMenu);
    game.Do("tap H", 60);
    // The second press must renew the sign. It is still opaque about 115 frames after the first
    // press, yet gone about 80 frames after the second, so a sign counted from the first press
    // alone would have vanished already.
    game.Do("tap H", 55);
    EXPECT_TRUE(g_App->ui->IsClosed() && sign.visible && sign.corners[0].color.a == 255);
    game.Step(25);
    EXPECT_FALSE(sign.visible);

    // Losing the remote raises an alert, and over an alert the menu opens although the flag still
    // forbids it.
    game.Do("unplug 1");
    game.Do("plug 1");
    game.Do("tap H");
    EXPECT_TRUE(g_App->ui->IsMenuActive());
    // Closing the menu hands the focus back to the alert below, and the game stays paused until
    // that is answered.
    game.Do("tap H", 20);
    EXPECT_STREQ(game->GetFocus(), "ControlP");
    EXPECT_TRUE(g_App->paused);
    game.Do("tap Return");
    EXPECT_FALSE(g_App->paused);
}

TEST(HomeButton, WorksWithoutItsFilesOrWithDamagedOnes)
{
    for (const bool damaged : {false, true}) {
        TestControllers game;
        if (damaged) {
            for (const char* file : {"homeBtn_ENG.arc", "SpeakerSe.arc", "home.csv", "config.txt"})
                game.data.Write(std::string("homebtn/") + file, disc::Bytes(64, 0x03));
        }
        // The capture surrounds Init alone, so messages from the set-up cannot satisfy the
        // pattern.
        testing::internal::CaptureStderr();
        g_App->ui->Init();
        EXPECT_THAT(
            testing::internal::GetCapturedStderr(),
            testing::ContainsRegex(damaged ? "ENG.arc: it is damaged.*SpeakerSe.arc: it is damaged" : "ENG.ARC: "));
        g_App->ui->SetFlags(ZRUI::kForbidHomeMenu);
        // Pressed while forbidden, to show that the sign causes no trouble when the files are
        // absent or damaged.
        game.Do("tap H");
        g_App->ui->SetFlags(0);

        game.Do("tap H", kSettle);
        EXPECT_TRUE(IsNearRgb(ResumeCard(), kMint));
        game.Do("tap Right");
        game.Do("tap Escape", kSettle);
        EXPECT_TRUE(g_App->ui->IsClosed());
    }
}

}  // namespace
