/*
 * Tests the Global, World and Spawnable scene roots through a running engine: how they create,
 * name, find and remove objects, register data-set types and own strings. Much of it is about what
 * a removal leaves behind, since a slot is used again while references, behaviours, interpolations
 * and the removal queue may still name its former object. The fixture starts a ProbeEngine for
 * each test. Removals queued with RemoveObject_Deferred are carried out within a Step, and a World
 * reset runs as GResetDelete followed by GResetCreate.
 */
#include "engine/core/GSceneRoot.h"

#include "engine/core/transform/GTransform.h"
#include "engine/script/GInterpolator.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRMemory.h"
#include "tests/engine/core/ProbeSet.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

std::vector<void*> g_released;

void ReleaseAndRecord(void* memory)
{
    g_released.push_back(memory);
    Free_Helper(memory);
}

constexpr AllocHooks kRecordingHooks{Malloc_Helper, Realloc_Helper, ReleaseAndRecord};

class SceneRoots : public testing::Test {
protected:
    // Puts the new object under parent, or under "spawns" if none is given. A test must stay
    // within the scope's room, since CreateNewObject returns null when it can't make an object.
    GObject& Spawn(std::string_view name, GObject* parent = nullptr)
    {
        GObject& object = *spawnable.CreateNewObject(name, GSlotLists::Keep);
        object.AddParent(parent ? *parent : *spawnable.GetObj("spawns"));
        return object;
    }

    // Has to stay declared ahead of the references: members are initialised in order of
    // declaration, and these are bound through the global root pointers.
    ProbeEngine engine;
    GSceneRoot& global = *g_pGlobalRoot;
    GSceneRoot& world = *g_pWorldRoot;
    GSceneRoot& spawnable = *g_pSpawnableRoot;
};

TEST_F(SceneRoots, StartWithTheirRootObjectsAndSpawns)
{
    EXPECT_EQ(g_App->enginePaused, &g_bPaused);
    EXPECT_NE(g_App->textureMgr->FindSet("SingleFiles"), nullptr);
    for (GSceneRoot* root : g_scopes) {
        EXPECT_EQ(root->GetObj(root->GetName()), root->GetRootObject());
        EXPECT_TRUE(root->GetRootObject()->HasSet(GSetType::AssetZone));
        EXPECT_EQ(root->GetSiblings().GetCount(), 2);
        // Scripts and sequences belong to Global and World; Spawnable makes none and returns null.
        EXPECT_EQ(root->CreateScript("s") != nullptr, root != &spawnable);
        EXPECT_EQ(root->CreateSequence("s") != nullptr, root != &spawnable);
    }

    GObject& spawns = **spawnable.GetRootObject()->GetChildren().begin();
    EXPECT_STREQ(spawns.GetName(), "spawns");
    EXPECT_EQ(spawns.GetChildren().GetMaxCount(), 256);
    EXPECT_EQ(spawns.GetAttributeVal_Int("objActv"), 1);
    EXPECT_NE(spawns.GetBehavior("onUnld"), nullptr);
    EXPECT_TRUE(spawns.HasSet(GSetType::AssetZone));
}

TEST_F(SceneRoots, KeepTheFirstRowOfATypeUnderItsSetNameAndIgnoreIdsOutOfRange)
{
    static constexpr SRegistered_Set kTransform = SRegistered_Set::Of<GFn_Transform, g_transforms>();
    static constexpr SRegistered_Set kRenamed = [] {
        SRegistered_Set row = kTransform;
        row.setName = "Renamed";
        return row;
    }();
    static constexpr auto kNumbered = [](int32_t id) {
        SRegistered_Set row = kRenamed;
        row.type = GSetType{id};
        return row;
    };
    // 512 lies one past the last id in range, and -1 and the largest int32_t try both far ends.
    // Such a row is dropped, and looking its id up gives null.
    static constexpr SRegistered_Set kOutOfRange[] = {kNumbered(-1), kNumbered(512), kNumbered(0x7fffffff)};

    const SRegistered_Set* first = world.GetRegisteredSet(GSetType::Transform);
    world.RegisterDataSet(kRenamed);
    for (const SRegistered_Set& row : kOutOfRange) {
        world.RegisterDataSet(row);
        EXPECT_EQ(world.GetRegisteredSet(row.type), nullptr);
    }
    // Compared by address: the row registered first for a type stays, and the later one adds no
    // second name for it.
    EXPECT_EQ(world.GetRegisteredSet(GSetType::Transform), first);
    EXPECT_EQ(world.GetRegisteredSet(GSetType{511}), nullptr);

    EXPECT_EQ(world.FindSetType("TRANSFORM"), GSetType::Transform);
    EXPECT_EQ(spawnable.FindSetType("Probe"), kProbe);
    EXPECT_EQ(world.FindSetType("Renamed"), GSetType::None);
    EXPECT_EQ(world.FindSetType("Transform2"), GSetType::None);
    EXPECT_STREQ(engine.Add("placed", {GSetType::Transform}).GetDataSet(GSetType::Transform)->setName, "Transform");
}

TEST_F(SceneRoots, AFullHeapCostsObjectsAndAttributesButCorruptsNothing)
{
    GObject& early = engine.Add("early");
    std::vector<void*> ballast;
    // Takes blocks of 1 GiB, then of half that, and so on down to a single byte, each size until
    // it fails. Afterwards not even one byte can be had.
    for (size_t size = size_t{1} << 30; size > 0; size /= 2) {
        while (void* block = Malloc_Helper(size))
            ballast.push_back(block);
    }

    EXPECT_EQ(world.CreateNewObject("late"), nullptr);
    EXPECT_EQ(world.GetObj("late"), nullptr);

    // The pool has a free record, but the object has room for only four of the set's attributes.
    testing::internal::CaptureStderr();
    early.AddDataSet(GSetType::Transform);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no memory for an attribute of early"), std::string::npos);
    // tx is among the four attributes that fit and sz isn't, so the set works on with part of its
    // attributes and a Step still moves the object to x = 3.
    early.SetAttrib("tx", 3.0f);
    engine.Step();
    EXPECT_EQ(GFn_Transform(early).GetWorldPos().x, 3.0f);
    EXPECT_FALSE(early.HasAttribute("sz"));

    for (void* block : ballast)
        Free_Helper(block);
    EXPECT_NE(world.CreateNewObject("late"), nullptr);
}

TEST_F(SceneRoots, ObjectNamesIgnoreCaseButRootNamesDoNot)
{
    GObject* first = world.CreateNewObject("Crowd_z1");
    // The names differ only in case, so the second gets a number in front of its _z1 ending and
    // keeps its own spelling. Another root has names of its own, so nothing clashes there.
    EXPECT_STREQ(world.CreateNewObject("crowd_z1")->GetName(), "crowd1_z1");
    EXPECT_STREQ(global.CreateNewObject("Crowd_z1")->GetName(), "Crowd_z1");
    EXPECT_EQ(world.GetObj("CROWD_Z1"), first);

    world.SetName("World_Hall");
    EXPECT_EQ(global.GetSibling("World_Hall"), &world);
    EXPECT_EQ(global.GetSibling("world_hall"), nullptr);
    // Renaming a root renames its root object too, and the old name stops finding it.
    EXPECT_EQ(world.GetObj("world_hall"), world.GetRootObject());
    EXPECT_EQ(world.GetObj("World"), nullptr);
}

TEST_F(SceneRoots, Hold700ObjectsAndReuseTheLowestSlot)
{
    // The root object takes one of the 700 slots, so 699 more fill the scope.
    for (int i = 1; i < 700; ++i)
        ASSERT_NE(world.CreateNewObject("item" + std::to_string(i)), nullptr);
    EXPECT_EQ(world.CreateNewObject(), nullptr);

    GObject* lower = world.GetObj("item20");
    engine.Remove(*world.GetObj("item500"));
    engine.Remove(*lower);
    EXPECT_EQ(world.GetObj("item20"), nullptr);
    EXPECT_EQ(world.CreateNewObject(), lower);
}

TEST_F(SceneRoots, OrphansAreLeftHandedOverOrRemoved)
{
    for (const GOrphans orphans : {GOrphans::Detach, GOrphans::HandToRoot, GOrphans::Remove}) {
        GObject& parent = engine.Add("parent", {GSetType::Transform});
        parent.SetAttrib("tx", 5.0f);
        const GObjectRef child = &engine.Add("child", {GSetType::Transform}, &parent);
        const GObjectRef grandchild = &engine.Add("grandchild", {}, child);
        engine.Step();

        global.RemoveObject(&parent, orphans, GSlotLists::Release);
        ASSERT_EQ(child->GetParent(), &parent) << "only its own root removes an object";
        engine.Remove(parent, orphans);

        if (orphans == GOrphans::Remove) {
            EXPECT_FALSE(child || grandchild);
        } else {
            const bool handedOver = orphans == GOrphans::HandToRoot;
            EXPECT_EQ(child->GetParent(), handedOver ? world.GetRootObject() : nullptr);
            // The child's own tx is 0 under a parent at 5. Handed to the root, it must stay where
            // it was in the world, so tx becomes 0 + 5 = 5; merely detached, it keeps its 0.
            EXPECT_EQ(child->GetAttributeVal_Float("tx"), handedOver ? 5.0f : 0.0f);
        }
    }
}

TEST_F(SceneRoots, NothingPointsAtARemovedObjectOrAtItsSuccessor)
{
    GObject& doomed = Spawn("doomed");
    GObject& watcher = engine.Add("watcher", {kProbe});
    watcher.SetAttrib("target", &doomed);
    watcher.SetAttrib("objPrnt", &doomed);
    g_bPaused = true;
    g_pPaused_Exception = &doomed;

    engine.Remove(doomed);
    // Taken from the address of an object that is already gone, this reference must be null, and
    // must stay null once the successor moves into the same slot.
    const GObjectRef tooLate = &doomed;
    ASSERT_EQ(&Spawn("successor"), &doomed);

    EXPECT_FALSE(tooLate);
    EXPECT_FALSE(GFn_Probe(watcher).Data().target);
    EXPECT_EQ(watcher.GetParent(), world.GetRootObject());
    EXPECT_EQ(g_pPaused_Exception, nullptr);
    EXPECT_TRUE(g_bPaused);
}

TEST_F(SceneRoots, AnObjectOfAnotherRootIsNotRemovedButWhatThisRootRunsOnItStops)
{
    GObject& stranger = engine.Add("stranger");
    // An interpolation belongs to a root and an object together. This one is the Spawnable root's
    // on a World object, the other is the World's on the same object. RemoveObject on spawnable
    // ends just the first, and the second pass of the loop finds nothing more to end.
    GInterpolator::Owner bySpawnable(spawnable);
    bySpawnable.object = &stranger;
    float spawnableValue = 0.0f;
    float worldValue = 0.0f;
    g_interpolator.Interpolate(&spawnableValue, 1.0f, 2.0f, bySpawnable);
    g_interpolator.Interpolate(&worldValue, 1.0f, 2.0f, GInterpolator::Owner(stranger));
    const int32_t running = g_interpolator.GetCount();

    for (const GSlotLists lists : {GSlotLists::Release, GSlotLists::Keep})
        spawnable.RemoveObject(&stranger, GOrphans::Remove, lists);
    EXPECT_EQ(g_interpolator.GetCount(), running - 1);
    EXPECT_EQ(world.GetObj("stranger"), &stranger);
    EXPECT_EQ(stranger.GetRoot(), &world);
    EXPECT_TRUE(stranger.HasAttribute("objActv"));
}

TEST_F(SceneRoots, AQueuedObjectIsRemovedOnceAndInTheSameFrame)
{
    GObject& parent = Spawn("parent");
    GObject& child = Spawn("child", &parent);
    GObject& early = Spawn("early");
    parent.AddDataSet(kProbe);
    // Runs once, from the update of parent, the one object with a probe. It queues parent twice,
    // then removes early at once although it is queued as well. The bystander may get early's
    // slot, and the stale entry must not remove the newcomer.
    engine.onUpdate = [&](GObject&) {
        for (GObject* object : {&parent, &parent, &child, &early})
            spawnable.RemoveObject_Deferred(*object);
        engine.Remove(early);
        Spawn("bystander");
        EXPECT_TRUE(child.IsQueuedForRemoval());
    };
    GObject& worldObject = engine.Add("stays");
    // Outside Spawnable the queue call has no effect: the object is still there after the Step.
    world.RemoveObject_Deferred(worldObject);

    engine.Step();
    EXPECT_EQ(spawnable.GetObjectList().GetCount(), 3);
    EXPECT_NE(spawnable.GetObj("bystander"), nullptr);
    EXPECT_EQ(world.GetObj("stays"), &worldObject);
}

// Only when the queue holds all but the root object and "spawns" do other scopes learn that their links went.
TEST_F(SceneRoots, EmptyingTheSpawnsAtOnceMarksTheLinksIntoThemChanged)
{
    GObject& watcher = engine.Add("watcher", {kProbe});
    GAttribute& target = *watcher.GetAttribute("target");
    // Points watcher at watched, clears the changed mark that this leaves, lets the leaving
    // objects go and returns whether the link was marked again. The link itself is null afterwards
    // in either case.
    const auto leaves = [&](std::initializer_list<GObject*> leaving, GObject& watched) {
        watcher.SetAttrib("target", &watched);
        target.TakeChanged();
        for (GObject* object : leaving)
            spawnable.RemoveObject_Deferred(*object);
        engine.Step();
        EXPECT_FALSE(GFn_Probe(watcher).Data().target);
        return target.TakeChanged();
    };

    GObject& first = Spawn("first");
    GObject& second = Spawn("second");
    EXPECT_FALSE(leaves({&first}, first));
    EXPECT_TRUE(leaves({&second}, second));
    GObject& third = Spawn("third");
    GObject& fourth = Spawn("fourth");
    // A repeated object must count once: the three entries name two objects, and those two are all
    // that is left to go.
    EXPECT_TRUE(leaves({&third, &fourth, &third}, fourth));
}

TEST_F(SceneRoots, SpawningIntoPreparedSlotsAllocatesNothing)
{
    const uint32_t allocations = g_App->mainHeap->GetAllocationCount();
    // The first 32 of the 254 objects get a Transform and leave through the queue in the Step; the
    // last loop removes the other 222. Keep leaves a slot's lists with the slot, so the next round
    // finds them ready.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 254; ++i) {
            GObject& object = Spawn("note_z1");
            if (i < 32) {
                object.AddDataSet(GSetType::Transform);
                spawnable.RemoveObject_Deferred(object);
            }
        }
        engine.Step();
        for (GObject* object : spawnable.GetObj("spawns")->GetChildren())
            spawnable.RemoveObject(object, GOrphans::Remove, GSlotLists::Keep);
    }
    EXPECT_EQ(g_App->mainHeap->GetAllocationCount(), allocations);
}

TEST_F(SceneRoots, AResetCutsEveryLinkIntoTheScopeAndLeavesTheOthersAlone)
{
    GObject& keeper = engine.Add("keeper", {kProbe}, global.GetRootObject());
    const GProbe& probe = GFn_Probe(keeper).Data();
    // Forty live props need more Transform records than the 32 that the pool holds again after the
    // reset, so it has to have grown. The target ends up on the last prop.
    for (int i = 0; i < 40; ++i)
        keeper.SetAttrib("target", &engine.Add("prop", {GSetType::Transform}));
    keeper.SetAttrib("sequence", world.CreateSequence("wave"));
    keeper.SetBehavior("always", world.CreateScript("theirs"));
    keeper.SetBehavior("onLoad", global.CreateScript("ours"));
    // Clears the mark left by the assignments, so that a mark found after the reset comes from the
    // cut link.
    keeper.GetAttribute("target")->TakeChanged();
    GObject& spawned = Spawn("spawned", probe.target);
    spawned.SetBehavior("onUnld", world.GetScript("theirs"));
    world.DestroyString(world.AllocateString("given back"));
    EXPECT_STREQ(world.AllocateString("left for the reset"), "left for the reset");

    GResetDelete(GScope::World);
    EXPECT_TRUE(world.IsResetting());
    EXPECT_EQ(world.GetRootObject(), nullptr);
    GResetCreate(GScope::World);

    EXPECT_FALSE(world.IsResetting());
    EXPECT_EQ(world.GetObjectList().GetCount(), 1);
    EXPECT_EQ(world.GetScript("theirs"), nullptr);
    EXPECT_EQ(g_transforms[GScope::World].GetMaxCount(), 32);

    EXPECT_FALSE(probe.target);
    EXPECT_TRUE(keeper.GetAttribute("target")->TakeChanged());
    EXPECT_EQ(probe.sequence, nullptr);
    EXPECT_EQ(keeper.GetBehavior("always")->script, nullptr);
    EXPECT_EQ(keeper.GetBehavior("onLoad")->script, global.GetScript("ours"));
    EXPECT_EQ(spawned.GetBehavior("onUnld")->script, nullptr);
    EXPECT_EQ(spawned.GetParent(), nullptr);
}

TEST_F(SceneRoots, ABufferPutInAStringPlaceIsFreedWithTheRootsCopies)
{
    g_released.clear();
    GSceneRoot root(GScope::Spawnable, "Strings", kRecordingHooks);
    char** place = root.GetSceneString();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(*place, nullptr);
    // Comes from the root's own allocation hook, since the root will release it through the
    // matching one.
    char* const buffer = *place = static_cast<char*>(kRecordingHooks.allocate(kEngineNameSize));
    ASSERT_NE(root.GetSceneString(), nullptr) << "left empty";
    char* const copy = root.AllocateString("copied");

    root.ResetDelete();
    // Each pointer is released once, and the place left empty adds no null to the list.
    EXPECT_THAT(g_released, testing::UnorderedElementsAre(buffer, copy));
}

}  // namespace
