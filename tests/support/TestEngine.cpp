/*
 * Runs the engine on the graphics fixture and checks at the end that it gave back its memory. Step
 * advances the clock and updates the engine's parts in a fixed order, honouring the pause flag and
 * the one object that may be exempt from it.
 */
#include "tests/support/TestEngine.h"

#include "engine/core/loading/GLoadScene.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/GTweakVSL.h"
#include "platform/core/ZRMemory.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

uint32_t BlocksInUse()
{
    return g_App->mainHeap->GetAllocationCount() - g_App->mainHeap->GetFreeCount();
}

}  // namespace

// Counted once the graphics run, so their blocks belong to the baseline: 10 allocations and 4
// frees make 6 blocks in use.
TestEngine::TestEngine(host::Settings settings) : TestGraphics(std::move(settings)), m_blocksBefore(BlocksInUse())
{
    GRegisterDataSets(256);
}

TestEngine::~TestEngine()
{
    // The engine has to be gone before the count, or its own blocks would show up as left over.
    Stop();
    EXPECT_EQ(BlocksInUse(), m_blocksBefore) << "blocks were left on the main heap";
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
        GLoadPendingScenes();
        // A full pause still moves the clock and loads pending scenes, but updates nothing.
        if (g_bPaused && !g_pPaused_Exception)
            continue;

        GObject* only = g_bPaused ? g_pPaused_Exception : nullptr;
        g_actionRegistry.Update(dt, only);
        g_sequencePlayer.Update(dt, only);
        g_interpolator.Update(dt, only);
        if (!only) {
            for (GSceneRoot* root : g_scopes)
                root->Update(dt, m_now);
        } else if (g_pPaused_Exception) {
            // Read again instead of using the earlier copy, since the updates above may have
            // cleared the exception.
            g_pPaused_Exception->Update(dt, m_now);
        }
    }
}
