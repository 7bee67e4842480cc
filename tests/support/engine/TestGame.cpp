/*
 * Adds the game's types and actions to a TestScene, and drives it with frames that also pass host
 * time and read input. Two extra script actions append to g_trace, from which a test learns what
 * ran and in what order. Run wraps a statement in a World scene with a single script, loads that
 * and executes it at once.
 */
#include "tests/support/engine/TestGame.h"

#include "engine/script/GActionCall.h"
#include "engine/script/GTweakVSL.h"
#include "game/GameTypes.h"
#include "game/SaveText.h"
#include "game/actions/GameActions.h"
#include "host/Script.h"
#include "host/os/Interrupt.h"
#include "platform/input/ZRInputManager.h"

#include <utility>

using namespace disc::scene;

namespace {

std::string g_trace;

bool action_Trace(const GActionCall& call)
{
    g_trace.append(g_trace.empty() ? "" : " ").append(call.Text(0));
    return true;
}

bool action_Trace_Roles(const GActionCall& call)
{
    const auto nameOf = [](const GObject* object) { return std::string(object ? object->GetName() : ""); };
    // This adds the word and its separator, so the roles follow directly. A missing object leaves
    // its name empty, as in "hit(ball,)".
    action_Trace(call);
    g_trace += "(" + nameOf(call.My()) + "," + nameOf(call.Other()) + ")";
    return true;
}

}  // namespace

TestGame::TestGame(host::Settings settings) : TestScene(std::move(settings))
{
    for (const GScope scope : kScopes)
        bopReset(scope);
    bopRegisterObjectSets();
    bopRegisterActions();
    CreateSaveText();

    g_actionRegistry.RegisterAction("TEST_TRACE", action_Trace);
    g_actionRegistry.RegisterAction("TEST_TRACE_ROLES", action_Trace_Roles);
    // The trace belongs to the process, so words left by an earlier game are dropped.
    g_trace.clear();
}

TestGame::~TestGame()
{
    DestroySaveText();
    // Stopping here puts it before bopDestroy; the base destructor would stop the engine only
    // afterwards.
    Stop();
    bopDestroy();
}

void TestGame::Frames(int count)
{
    for (int frame = 0; frame < count; ++frame) {
        // These 20 milliseconds equal kStep, so the host's time and the engine's clock advance
        // together.
        host::Sleep(20 * host::kTicksPerMillisecond);
        g_App->frameStep = kStep;
        g_App->inputManager->Update(true);
        bopUpdateInputActions();
        Step(kStep);
    }
}

void TestGame::Press(std::string_view key)
{
    host::RunCommand("down " + std::string(key));
    Frames();
    // No frame follows the release, so the game sees it only in the next one.
    host::RunCommand("up " + std::string(key));
}

bool TestGame::Run(const Scene& global, Statement statement, GObject* my)
{
    Scene world("World_Run");
    world.Import(global);
    Object& result = world.Add("result").Var("answer", false);
    // A condition becomes an If that turns the answer from false to true. A list runs as it is,
    // and the answer stays false unless its own steps change it.
    if (statement.kind != Statement::Kind::List)
        statement = If(std::move(statement), {Set(result["answer"], true)});
    world.Script("run", {statement});
    LoadUnchecked(world);
    Execute("run", my);
    return Int("result", "answer");
}

Statement TestGame::Trace(std::string_view word)
{
    return Unchecked("TEST_TRACE", word);
}

Statement TestGame::TraceRoles(std::string_view word)
{
    return Unchecked("TEST_TRACE_ROLES", word);
}

std::string TestGame::TakeTrace()
{
    return std::exchange(g_trace, {});
}
