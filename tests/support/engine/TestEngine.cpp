#include "tests/support/engine/TestEngine.h"

#include "app/Controllers.h"
#include "disc/formats/picture/TextureSetWriter.h"
#include "engine/core/GUpdateGame.h"
#include "engine/core/loading/GLoadScene.h"
#include "engine/script/GTweakVSL.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "graphics/font/ZRFont.h"
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRMemory.h"
#include "platform/input/ZRInputManager.h"
#include "platform/storage/Device.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/ui/ZRPopups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

/// The least that the engine asks of a disc when it starts.
void WriteSavePictures(const disc::DiscFolder& disc)
{
    const auto plain = [](const char* name) { return disc::EncodeTexture(name, disc::Image(8, 8, Color::White)); };
    disc.Write("textures/memcard.tex", disc::WriteTextureSet({plain("popupframe"), plain("cursor")}));
    disc.Write("textures/SaveIcon.tex", disc::WriteTextureSet({plain("banner")}));
}

}  // namespace

TestEngine::TestEngine(host::Settings settings) : TestGraphics(std::move(settings))
{
    StartControllerLibraries();
    StartInput(*g_App->inputManager);
    g_App->popups->Init();
    g_App->audio->Init(kDiscDevice);
    WriteSavePictures(data);

    // A keyword registered again takes another slot, so the engines of one process would fill the table.
    std::destroy_at(&g_actionRegistry);
    std::construct_at(&g_actionRegistry);
    // Each engine starts as the program does, with the start-up checks yet to run.
    std::destroy_at(&gLoadSaveMan);
    std::construct_at(&gLoadSaveMan);
    gControllerStartupCheckDone = false;
    // An engine may stop with a change asked for, which no later frame carried out.
    std::ranges::fill(g_bLoadScripts, false);

    m_blocksBefore = BlocksInUse();
    GRegisterDataSets(256);
}

TestEngine::~TestEngine()
{
    Stop();
    g_App->font->UnloadAll();  // Fonts outlast the scenes that load them.
    EXPECT_EQ(BlocksInUse(), m_blocksBefore) << "blocks were left on the main heap";
    g_App->inputManager->Shutdown();
}

uint32_t TestEngine::BlocksInUse()
{
    return g_App->mainHeap->GetAllocationCount() - g_App->mainHeap->GetFreeCount();
}

void TestEngine::Stop()
{
    if (g_pGlobalRoot)
        GDestroy();
}

GObject& TestEngine::Add(std::string_view name, std::initializer_list<GSetType> sets, GObject* parent)
{
    if (!parent)
        parent = g_pWorldRoot->GetRootObject();
    GObject& object = *parent->GetRoot()->CreateNewObject(name);
    parent->AddChild(object, GKeepPose::Local);
    for (const GSetType type : sets)
        object.AddDataSet(type);
    return object;
}

void TestEngine::Step(float dt, int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        m_now.seconds += dt;
        GUpdateGame(dt, m_now);
    }
}

void TestEngine::Live(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        host::Sleep(host::SecondsToTicks(kFrame));
        g_App->inputManager->pollAnalog = true;
        g_App->inputManager->Update();
        g_App->fileIO->Update(1);
        g_App->audio->Update();
        Step();
        g_App->font->Render(false);
    }
}

void TestEngine::Tap(const std::string& key)
{
    host::RunCommand("tap " + key);
    Live(6);
}
