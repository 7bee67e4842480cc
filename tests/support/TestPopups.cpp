/*
 * Loads the font and pictures that popups need, then starts input and popups. Step runs the
 * controllers before the caller's update, so the update sees this frame's input, and then lets
 * virtual time pass.
 */
#include "tests/support/TestPopups.h"

#include "app/Controllers.h"
#include "graphics/font/ZRFont.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "host/os/Interrupt.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/Device.h"
#include "platform/ui/ZRPopups.h"

TestPopups::TestPopups(host::Settings settings) : TestGraphics(std::move(settings))
{
    LoadMainFont();
    CopyFromSampleDisc("textures/memcard.tex");
    g_App->textureMgr->LoadTextureSet(kDiscDevice, "MemCard", "memcard");
    frame = g_App->textureMgr->GetTexture("MemCard", "popupframe");
    cursor = g_App->textureMgr->GetTexture("MemCard", "cursor");

    StartControllerLibraries();
    StartInput(*g_App->inputManager);
    g_App->inputManager->alertChecksEnabled = false;
    g_App->popups->Init();
}

TestPopups::~TestPopups()
{
    g_App->inputManager->Shutdown();
}

void TestPopups::Step(const std::function<void()>& update)
{
    g_App->inputManager->Update();
    // Called without a check: an empty function throws std::bad_function_call.
    update();
    // No display frame is begun or ended around this, so there is no picture to read afterwards.
    g_App->font->Render(false);
    host::Sleep(host::kTicksPerSecond / 60);
}
