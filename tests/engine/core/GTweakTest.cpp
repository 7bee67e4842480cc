/*
 * Tests behaviours, scripts and shutdown on whole scenes that are written to the test data and
 * then loaded. The behaviour tests pin when "always", "onLoad" and "onUnld" run, and in which
 * order, by having scripts write names into the probe engine's log. A seeded random run mixes
 * creation, links, spawning, removal, steps and scene changes, and checks after each round that
 * links agree in both directions. The last test compares the free memory printed at shutdown with
 * and without rendering lists.
 */
#include "engine/core/GTweak.h"

#include "disc/formats/scene/Scene.h"
#include "engine/core/loading/GLoadScene.h"
#include "engine/script/GActionCall.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GScript.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/Spawning.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/IRenderingEngine.h"
#include "platform/core/ZRMemory.h"
#include "tests/engine/core/ProbeSet.h"
#include "tests/support/engine/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

using namespace disc::scene;

// Stores the scene under its own path, then loads it by name. A failed ASSERT_TRUE returns from
// this function alone, so the caller goes on.
void Load(TestEngine& engine, GScope scope, const Scene& scene)
{
    engine.data.Write(scene.Path(), scene.Bytes());
    ASSERT_TRUE(GLoadScene(scope, scene.Name()));
}

/// The action "SIGN" writes the name of MY into the probes' log.
class Behaviors : public testing::Test {
protected:
    Behaviors()
    {
        // The action captures nothing and finds the log through ProbeEngine::current, which is set
        // because the engine member is built before this constructor's body runs.
        g_actionRegistry.RegisterAction("SIGN", [](const GActionCall& call) {
            ProbeEngine::current->log += std::string(call.My()->GetName()) + " ";
            return true;
        });
        Scene start("G_Start");
        start.Script("sign", {Unchecked("SIGN")});
        Load(engine, GScope::Global, start);
    }

    GObject& AddSigning(std::string_view name, const char* behavior, GObject* parent = nullptr)
    {
        GObject& object = engine.Add(name, {}, parent);
        // The script is Global's, so it can still run while the World scope is being taken down.
        object.SetBehavior(behavior, g_pGlobalRoot->GetScript("sign"));
        return object;
    }

    ProbeEngine engine;
};

TEST_F(Behaviors, AlwaysRunsAfterTheSubtreeAndNotOnARemovedObject)
{
    GObject& parent = AddSigning("parent", "always");
    AddSigning("child", "always", &parent);
    AddSigning("carried", "always").SetAttrib("objPrnt", &parent);
    AddSigning("shot", "always").AddDataSet(kProbe);
    // The probe logs "shot" before it calls this. The object's own "always" would log the name a
    // second time, so a single "shot" shows that it no longer runs.
    engine.onUpdate = [](GObject& shot) { shot.GetRoot()->RemoveObject(&shot, GOrphans::Remove, GSlotLists::Keep); };

    engine.Step();
    EXPECT_EQ(engine.TakeLog(), "child carried parent shot ");
}

TEST_F(Behaviors, OnLoadReachesInactiveObjectsButOnUnloadDoesNot)
{
    GObject& asleep = AddSigning("asleep", "onLoad");
    AddSigning("below", "onLoad", &asleep);
    AddSigning("belowToo", "onUnld", &asleep);
    GObject& awake = AddSigning("awake", "onUnld");
    GObject& early = AddSigning("early", "onUnld", &awake);
    asleep.SetAttrib_Bool("objActv", 0);

    g_pWorldRoot->GetRootObject()->OnLoad();
    EXPECT_EQ(engine.TakeLog(), "asleep below ");
    // Unloaded by hand, early isn't unloaded again by the reset, and belowToo is passed over
    // because asleep above it is inactive.
    early.OnUnload();
    GReset(GScope::World);
    EXPECT_EQ(engine.TakeLog(), "early awake ");
}

TEST_F(Behaviors, AnObjectPassedOverWhileInactiveStillUnloadsOnceItIsActive)
{
    GObject& sleeper = AddSigning("sleeper", "onUnld");
    AddSigning("dream", "onUnld", &sleeper);
    sleeper.SetAttrib_Bool("objActv", 0);
    // Passing over an inactive object must not count as its one unload, or the next call would log
    // nothing. The third call shows that a finished unload isn't repeated.
    sleeper.OnUnload();
    EXPECT_EQ(engine.TakeLog(), "");

    sleeper.SetAttrib_Bool("objActv", 1);
    sleeper.OnUnload();
    sleeper.OnUnload();
    EXPECT_EQ(engine.TakeLog(), "sleeper dream ");
}

// Each scope goes whole before the next one unloads. The World's "onUnld" then reaches the Global object that it
// names, follows and spawns at only to find it gone, and the spawned copy unloads last, when the World scripts that its
// behaviours name are gone too.
TEST_F(Behaviors, EachScopeUnloadsAndIsTakenApartBeforeTheNext)
{
    // Logs the object's name and which of keeper and prop can still be found, so the log shows how
    // far the teardown has come at that moment.
    g_actionRegistry.RegisterAction("SIGN_SEEN", [](const GActionCall& call) {
        std::string& log = ProbeEngine::current->log;
        log += std::string(call.My()->GetName()) + "(";
        log += g_pGlobalRoot->GetObj("keeper") ? "keeper" : "";
        log += g_pWorldRoot->GetObj("prop") ? "+prop" : "";
        log += ") ";
        return true;
    });
    Scene start("G_Start");
    start.Add("spark").At(0, 0, 0).Inactive();
    start.Add("keeper").At(0, 0, 0).Var("age", 0.0f).On("onUnld", {Unchecked("SIGN_SEEN")});
    // Clears out the G_Start that the fixture loaded, before a scene of the same name takes its
    // place.
    GReset(GScope::Global);
    Load(engine, GScope::Global, start);

    Scene world("World_Probe");
    // The reference is used again after a further call to Add, so a scene must not move its
    // objects as it grows.
    Object& rider = world.Add("rider").At(0, 0, 0).On("onUnld", {Unchecked("SIGN_SEEN")});
    world.Add("prop")
        .At(1, 0, 0)
        .AttachedTo("G_Start:keeper")
        .Set("rotObj", ObjectNamed("G_Start:keeper"))
        .On("onUnld",
            {Unchecked("SIGN_SEEN"), Set(Of("G_Start:keeper", "age"), 2.0f, 0.5f),
             Do("SPAWN_OBJ", ObjectNamed("G_Start:spark"), kMe, 1),
             Do("SPAWN_OBJ", rider, ObjectNamed("G_Start:keeper"), 1), After(0.1f, {Unchecked("SIGN_SEEN")})});
    world.Script("ride", {Do("SPAWN_OBJ", rider, ObjectNamed("G_Start:keeper"), 1)});
    Load(engine, GScope::World, world);
    g_pWorldRoot->GetScript("ride")->ExecuteScript(nullptr, nullptr);
    ASSERT_NE(g_pSpawnableRoot->GetObj("rider"), nullptr);
    engine.Step();

    // Stopped by hand so that the log can still be read; the destructor calls Stop a second time.
    // Neither the spawned copy's "onUnld" nor the entry due after 0.1 may show up in the log.
    engine.Stop();
    EXPECT_EQ(engine.TakeLog(), "keeper(keeper+prop) rider(+prop) prop(+prop) ");
}

/// Templates whose copies move, start timelines, sequences and interpolations, spawn, and kill themselves and others.
Scene BusyScene(std::string_view name)
{
    Scene scene(name);
    scene.Sequence("wobble", {Track(My("ty"), {{0, 0.0f}, {20, 5.0f}}), Track(My("age"), {{0, 0.0f}, {20, 1.0f}})});

    Object& spark = scene.Add("spark").At(0, 0, 0).At(0, 0).Var("age", 0.0f).Set("objID", 7).Inactive();
    // The interpolations of 0.4 and 0.5 outlast the kill at 0.3, so the removal finds them still
    // running.
    spark.On("onLoad", {Set(My("tx"), 9.0f, 0.4f), Add(My("age"), 1.0f, 0.5f), After(0.3f, {Do("KILL_OBJ", kMe)})});
    spark.On("onUnld", {Set(My("ry"), 90.0f, 1.0f), Do("KILL_OBJ", kMe)});

    Object& rocket = scene.Add("rocket").At(1, 0, 0).Var("age", 0.0f).Inactive();
    rocket.Add("fin").At(0, 1, 0).Set("rotObj", rocket).On("onUnld", {Do("SPAWN_OBJ", spark, kMe, 0)});
    rocket.On("onLoad", {Play("wobble"), After(0.2f, {Do("SPAWN_OBJ", spark, kMe, 1)}),
                         After(0.6f, {Do("KILL_OBJ_BY_ID", 7), Set(My("2Dtx"), 1.0f, 0.2f)})});
    rocket.On("always", {AddPerSecond(My("rz"), 90.0f)});

    Object& launcher = scene.Add("launcher").At(5, 0, 0).Var("age", 0.0f);
    launcher.On("onLoad", {Play("wobble", Playback::Loop)});
    launcher.On("onUnld", {Play("wobble"), After(0.1f, {Set(My("tx"), 0.0f, 1.0f)}), Set(My("tz"), 3.0f, 1.0f)});
    scene.Add("twin").Sharing("Transform", "launcher");
    scene.Script("launch", {Do("SPAWN_OBJ", rocket, kMe, 1), Set(My("tz"), 2.0f, 0.3f)});
    scene.Script("sweep", {Do("KILL_ALL")});
    return scene;
}

class RandomRun : public testing::TestWithParam<uint32_t> {
protected:
    RandomRun()
    {
        // Set before the scenes load, so that their allocations are made under it too.
        g_App->mainHeap->SetAlwaysMoves(true);
        Load(engine, GScope::Global, BusyScene("G_Start"));
        Load(engine, GScope::World, BusyScene("World_Busy"));
    }

    // The limit must not be 0. A plain remainder of the generator's output gives the same draws
    // for a seed with any standard library, which the standard distributions don't promise.
    uint32_t Below(size_t limit) { return static_cast<uint32_t>(random() % limit); }

    // GetNext moves index to the next object and returns it. With three objects and a skip of 2,
    // the loop passes two and the last call returns the third. The skip stays below the count, and
    // a scope holds at least its root object.
    GObject& AnyObject()
    {
        auto& objects = g_scopes[kScopes[Below(3)]]->GetObjectList();
        int32_t index = -1;
        for (uint32_t skip = Below(objects.GetCount()); skip > 0; --skip)
            objects.GetNext(index);
        return *objects.GetNext(index);
    }

    // Picks out the objects that the run must not itself reparent, spawn from or remove, because
    // each scope relies on them while it exists.
    static bool IsPermanent(GObject& object)
    {
        return &object == object.GetRoot()->GetRootObject() || &object == g_pSpawnableRoot->GetObj("spawns");
    }

    // Draws from the first two scopes, which have scripts. Spawnable makes none, and the callers
    // use the result as it comes.
    GScript* AnyScript(const char* name) { return g_scopes[kScopes[Below(2)]]->GetScript(name); }

    GSetType AnyType()
    {
        constexpr GSetType kTypes[] = {GSetType::Transform, GSetType::Transform2D, GSetType::AssetZone, kProbe};
        return kTypes[Below(4)];
    }

    // Makes nothing if CreateNewObject returns null, as it does in a full scope. The draw is cast
    // to GSlotLists, and in DoSomething another to GOrphans, so the limits 2 and 3 must match
    // their enumerators.
    void Create(GObject& parent)
    {
        if (GObject* object = parent.GetRoot()->CreateNewObject("made_z1", static_cast<GSlotLists>(Below(2)))) {
            object->AddDataSet(AnyType());
            object->AddParent(parent);
        }
    }

    void Interpolate(GObject& object)
    {
        for (GAttribute& attribute : object.GetAttribList()) {
            // This overload takes the target as 32 raw bits, so 3.0f is passed as 0x40400000 and
            // not as the integer 3.
            if (attribute.GetKind() == GAttributeType::Float && Below(4) == 0)
                g_interpolator.Interpolate(attribute, std::bit_cast<int32_t>(3.0f), 0.5f);
        }
        // Writes through a bare pointer into the record, so it has to end with its owner, or it
        // would go on writing after the record is gone.
        if (const GFn_Probe probe(object); probe)
            g_interpolator.Interpolate(&probe.Data().unbound, 1.0f, 0.5f, object);
    }

    void ChangeScene()
    {
        const bool global = Below(4) == 0;
        GReset(global ? GScope::Global : GScope::World);
        ASSERT_TRUE(global ? GLoadScene(GScope::Global, "G_Start") : GLoadScene(GScope::World, "World_Busy"));
    }

    void DoSomething()
    {
        // Both draws may give the same object, or one that sits below the other, so the links
        // tried here include self-references and cycles.
        GObject& object = AnyObject();
        GObject& other = AnyObject();
        GDataSet* othersSet = other.GetDataSet(AnyType());
        const bool movable = !IsPermanent(object);
        const auto orphans = static_cast<GOrphans>(Below(3));

        // clang-format off
        switch (Below(16)) {
        case 0: case 1: case 2: Create(object); break;
        case 3: object.AddDataSet(AnyType()); break;
        case 4: if (othersSet) object.AddDataSet_AsReference(*othersSet); break;
        case 5: object.RegisterAttribute("v" + std::to_string(Below(99)), nullptr, GVariant::Float(0.0f)); break;
        case 6: if (movable) object.AddParent(other); break;
        case 7: if (movable) object.SetAttrib("objPrnt", Below(3) ? &other : nullptr); break;
        case 8: object.SetAttrib(Below(2) ? "rotObj" : "target", &other); break;
        case 9: Interpolate(object); break;
        case 10: AnyScript("launch")->ExecuteScript(&object, &other); break;
        case 11: if (movable) SpawnObject_ForAction(GetSpawnsObject(), object, {}); break;
        case 12: KillSpawnedObject(object); break;
        case 13: if (movable) object.GetRoot()->RemoveObject(&object, orphans, static_cast<GSlotLists>(Below(2))); break;
        case 14: object.SetBehavior("onUnld", AnyScript("launch")); break;
        // One draw in sixteen steps the engine, so a round of 400 makes about 25 steps, or 25 x
        // 0.05 = 1.25 seconds. That lets timelines and interpolations of up to 1.0 run out between
        // removals.
        case 15: engine.Step(0.05f); break;
        }
        // clang-format on
    }

    /// Every link has its counterpart, and every attribute can be read.
    static void ExpectConsistent(GObject& object)
    {
        ASSERT_EQ(object.GetRoot()->GetObj(object.GetName()), &object);
        if (GObject* parent = object.GetParent(true)) {
            ASSERT_GE(parent->GetChildren().IndexOf(&object), 0);
        }
        for (GObject* child : object.GetChildren())
            ASSERT_EQ(GObjectRef(child)->GetParent(true), &object);
        // A shared set resolves to the record of another object, so the owner is compared with
        // that of the resolved set and not with this object.
        for (GDataSet& set : object.GetDataSets())
            ASSERT_EQ(static_cast<GRecord*>(set.Resolve().data)->owner, set.Resolve().owner);
        for (GAttribute& attribute : object.GetAttribList())
            ASSERT_EQ(object.GetAttributeVal_Int(attribute.name), attribute.GetInt());
    }

    ProbeEngine engine;
    std::mt19937 random{GetParam()};
};

TEST_P(RandomRun, LeavesNothingDanglingOrLeaked)
{
    for (int round = 0; round < 30; ++round) {
        for (int i = 0; i < 400; ++i)
            DoSomething();
        // An ASSERT in a called function leaves only that function; the wrapper carries the
        // failure on and ends the test at the first bad object.
        for (GSceneRoot* root : g_scopes) {
            for (GObject& object : root->GetObjectList())
                ASSERT_NO_FATAL_FAILURE(ExpectConsistent(object));
        }
        if (Below(2))
            ChangeScene();
        if (Below(4) == 0)
            AnyScript("sweep")->ExecuteScript(nullptr, nullptr);
        engine.TakeLog();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRun, testing::Values(1, 2, 3));

/// What the main heap has free when the first scene unloads at shutdown, as the unload itself reports it.
size_t FreeWhenTheScenesUnload(bool withRenderingLists)
{
    TestWorld world({{"GLOBAL"}, {"A"}});
    if (withRenderingLists) {
        const size_t before = g_App->mainHeap->TotalMemoryFree();
        IMidLayer::connectToRenderingEngine().Init();
        EXPECT_LT(g_App->mainHeap->TotalMemoryFree(), before) << "the lists take nothing from the main heap";
    }
    testing::internal::CaptureStdout();
    world.Stop();
    const std::string printed = testing::internal::GetCapturedStdout();

    size_t free = 0;
    const size_t line = printed.find("-------Memory free before unload ");
    // If the line is missing, free stays 0 and two such runs would compare equal, so its absence
    // has to be a failure in itself.
    EXPECT_NE(line, std::string::npos) << printed;
    if (line != std::string::npos)
        std::sscanf(printed.c_str() + line, "-------Memory free before unload %zu", &free);
    return free;
}

// The scenes and the texts are the last of the engine to go: the rendering lists have been freed before.
TEST(Shutdown, TheScenesUnloadAfterTheRenderingLayers)
{
    EXPECT_EQ(FreeWhenTheScenesUnload(true), FreeWhenTheScenesUnload(false));
}

}  // namespace
