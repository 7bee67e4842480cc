/*
 * Starts, resets and stops the engine around its three scene roots. Start-up makes the roots and
 * registers the types in them, and only then resets each scope, which builds its pools and root
 * object. A reset has two halves: deletion empties the root before its pools go, and creation
 * brings back the root object and the pools before the root gets its data sets. Shutdown runs the
 * deleting half for every scope, stops the services, and then deletes the roots.
 */
#include "engine/core/GTweak.h"

#include "engine/core/GDataSetPool.h"
#include "engine/core/GSceneRoot.h"
#include "engine/core/database/GDatabaseMan.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/GTweakVSL_Manager.h"
#include "engine/script/actions/Actions.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/animation/IAnimationMan.h"
#include "engine/services/audio/GMovingSoundMan.h"
#include "engine/services/input/IInputMan.h"
#include "engine/services/render/GRenderGame.h"
#include "engine/services/render/IRenderingEngine.h"
#include "engine/services/save/GLoadSaveMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "engine/services/text/GStringDatabase.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"

#include <utility>

namespace {

constexpr PerScope<const char*> kRootNames{{"Global", "World", "Spawnable"}};

constexpr GObjectCapacities kSpawnedObject{.attributes = 38, .behaviors = 9, .children = 8, .sets = 4};
// Far more children than a spawned object gets, 256 against 8, because spawned objects gather
// under this one.
constexpr GObjectCapacities kSpawnsObject{.attributes = 4, .behaviors = 4, .children = 256, .sets = 4};

void CreateRoots()
{
    for (const GScope scope : kScopes) {
        g_scopes[scope] = new GSceneRoot(scope, kRootNames[scope], kMainHeapHooks);
        // The Spawnable root has no script manager, hence the test. GRegisterActions fills the
        // registry at the end of start-up.
        if (GTweakVSL_Manager* scripts = g_scopes[scope]->GetScriptManager())
            scripts->SetActionRegistry(g_actionRegistry);
    }

    // A second pass, since a root must exist before another can list it. Each of the three gets
    // the other two, within kMaxSiblings.
    for (GSceneRoot* root : g_scopes) {
        for (GSceneRoot* other : g_scopes) {
            if (other != root)
                root->RegisterSibling(*other);
        }
    }
}

/// Makes "spawns", the parent of whatever scripts spawn.
void CreateSpawnsObject(GSceneRoot& root)
{
    GObject& spawns = *root.CreateNewObject("spawns");
    spawns.AllocLists(root, kSpawnsObject);
    spawns.AddParent(*root.GetRootObject());
    // Needs the type registered and the Spawnable pools built, so this runs after the reset.
    spawns.AddDataSet(GSetType::AssetZone);
}

}  // namespace

void GRegisterTypes(GTypeTable types)
{
    for (const SRegistered_Set& type : types) {
        for (GSceneRoot* root : g_scopes)
            root->RegisterDataSet(type);
    }
}

void GCreatePools(GTypeTable types, GScope scope)
{
    for (const SRegistered_Set& type : types)
        type.createPool(scope);
}

void GDestroyPools(GTypeTable types, GScope scope)
{
    for (const SRegistered_Set& type : types)
        type.destroyPool(scope);
}

void GRegisterDataSets(int32_t spawnSlots)
{
    g_App->enginePaused = &g_bPaused;
    g_IInputMan.Init();
    g_App->inputManager->startupCheckDone = &gControllerStartupCheckDone;

    CreateRoots();
    GRegisterTypes(GEngineTypes());
    // In this first round the deleting half meets scopes without pools, so destroyPool has to
    // accept a scope for which createPool never ran.
    for (const GScope scope : kScopes)
        GReset(scope);
    g_pSpawnableRoot->PrepareSlots(spawnSlots, kSpawnedObject);
    CreateSpawnsObject(*g_pSpawnableRoot);

    if (TextureSet* singleFiles = g_App->textureMgr->CreateTextureSet(kSingleFilesTextureSet))
        singleFiles->Pin();
    GRenderMan::AllocateManagedContexts();
    GGuiMan::AllocateManagedContexts();
    gLoadSaveMan.Init();
    g_movingSounds.Init();
    g_dbMan.Init();
    g_guiMan.Init();
    GRegisterActions(g_actionRegistry);
}

void GResetDelete(GScope scope)
{
    GDiscardFrame();
    // The root's objects go while their pools still exist; the pools are destroyed last.
    g_scopes[scope]->ResetDelete();
    gLoadSaveMan.ForgetScriptsOf(*g_scopes[scope]);
    GDestroyPools(GEngineTypes(), scope);
}

void GResetCreate(GScope scope)
{
    GSceneRoot& root = *g_scopes[scope];
    root.ResetCreate();
    GCreatePools(GEngineTypes(), scope);
    root.AllocateRootDataSets();
}

void GReset(GScope scope)
{
    GResetDelete(scope);
    GResetCreate(scope);
}

void GDestroy()
{
    // Each scope goes whole before the next: the "onUnld" scripts of a later one find the earlier ones empty.
    for (const GScope scope : kScopes)
        GResetDelete(scope);

    g_movingSounds.Destroy();
    g_dbMan.Destroy();
    gLoadSaveMan.destroy();
    GRenderMan::DestroyManagedContexts();
    GGuiMan::DestroyManagedContexts();
    IMidLayer::connectToAnimMan().Shutdown();
    IMidLayer::connectToRenderingEngine().Shutdown();
    g_IInputMan.Shutdown();
    gSceneMan.shutdown();
    gStringDB.destroy();

    // The entry is already null while its root is destroyed, and so are g_pWorldRoot and its like,
    // which are references to the entries.
    for (GSceneRoot*& root : g_scopes)
        delete std::exchange(root, nullptr);
    g_App->textureMgr->UnloadTextureSet(kSingleFilesTextureSet);
    g_bPaused = false;
}
