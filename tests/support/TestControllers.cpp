/*
 * Starts sound, popups and input on top of the drawing services, then plays the application's main
 * loop by hand, one frame for each turn of Step. Scripted commands act between frames, so a test
 * sees their effect only after some steps.
 */
#include "tests/support/TestControllers.h"

#include "app/Controllers.h"
#include "graphics/font/ZRFont.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/Script.h"
#include "platform/audio/ZRAudio.h"
#include "platform/storage/Device.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRPopups.h"
#include "platform/ui/ZRUI.h"

#include <utility>

TestControllers::TestControllers(host::Settings settings) : TestGraphics(std::move(settings))
{
    ZRInputManager& input = *g_App->inputManager;
    // The application gets a pointer to this fixture's own flag, which therefore has to outlive
    // its use.
    g_App->enginePaused = &enginePaused;
    g_App->audio->Init(kDiscDevice);
    g_App->popups->Init();
    StartControllerLibraries();
    StartInput(input);
    input.SetControllerPopupInfo(nullptr, nullptr);
    SetUpControllerAlerts(input);
    Step();
}

TestControllers::~TestControllers()
{
    // These stop while the drawing services still run, as the base class shuts those down
    // afterwards.
    g_App->inputManager->Shutdown();
    g_App->ui->Shutdown();
    g_App->audio->Shutdown();
}

void TestControllers::DressPopup()
{
    LoadMainFont();
    CopyFromSampleDisc("textures/memcard.tex");
    const TextureSet& set = *g_App->textureMgr->LoadTextureSet(kDiscDevice, "MemCard", "memcard");

    ZRInputManager& input = *g_App->inputManager;
    // The popup made by the constructor has no pictures. It is deleted, the textures are set, and
    // only then are the alerts set up again, in the order that the constructor uses.
    g_App->popups->Delete(input.alerts.GetPopup());
    input.SetControllerPopupInfo(set.GetTexture("popupframe"), set.GetTexture("cursor"));
    SetUpControllerAlerts(input);
}

void TestControllers::StartHomeMenu()
{
    for (const char* file : {"homebtn/homeBtn_ENG.arc", "homebtn/SpeakerSe.arc", "homebtn/home.csv",
                             "homebtn/config.txt", "homebtn/HomeButtonSe.brsar", "textures/homeban.tex"})
        CopyFromSampleDisc(file);
    g_App->ui->Init();
}

void TestControllers::Step(int frames)
{
    ZRApp& app = *g_App;
    for (int frame = 0; frame < frames; ++frame) {
        app.inputManager->pollAnalog = true;
        app.inputManager->Update();
        app.fileIO->Update(1);
        app.audio->Update();
        app.ui->Update(1.0f / 60);
        // Copies the flag only in a frame where it changes. If a test clears enginePaused while
        // the application stays paused, its value is kept until app.paused changes again.
        if (std::exchange(m_appWasPaused, app.paused) != app.paused)
            enginePaused = app.paused;
        ZRThread_Yield(1);

        app.display->BeginFrame();
        // While the Home menu is active, the font is told so and the sprite lists are left out,
        // but the menu itself is still rendered.
        app.font->Render(!app.ui->IsMenuActive());
        if (!app.ui->IsMenuActive())
            app.spriteListMgr->RenderSpriteLists();
        app.ui->Render();
        app.display->EndFrame();
    }
}

void TestControllers::Do(std::string_view command, int frames)
{
    host::RunCommand(command);
    Step(frames);
}
