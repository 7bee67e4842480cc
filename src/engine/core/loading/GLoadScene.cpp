/*
 * Changing a scene happens in two stages, a request and its execution. A request stores the
 * script's name and raises the scope's flag; GLoadPendingScenes later takes the flag down and
 * replaces the scope's contents. The replacement stops whatever still refers to the old objects,
 * deletes them, activates the new scene in gSceneMan and only then reads the script file. A load
 * builds the whole object tree before any "onLoad" runs.
 */
#include "engine/core/loading/GLoadScene.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/core/loading/GSceneFile.h"
#include "engine/objects/animation/GSkeletal.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/GTweakVSL.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/animation/IAnimationMan.h"
#include "engine/services/render/GGuiMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Report.h"

#include <set>
#include <string>
#include <utility>

PerScope<bool> g_bLoadScripts;

namespace {

// To which scene each scope is to change.
PerScope<char[kEngineNameSize]> g_cLoadScripts;

/// Empties a scope whose objects never got their "onLoad", and so must not get their "onUnld".
void Discard(GScope scope)
{
    // Must come before GReset: the cleared flag is what keeps the reset from sending "onUnld".
    g_scopes[scope]->GetRootObject()->SetAttrib_Bool("objActv", false);
    GReset(scope);
}

bool ReadScene(GScope scope, std::string_view name)
{
    const std::string path = "Scripts/" + std::string(name) + ".blo";
    const FileData data = FileReader(kDiscDevice, "DATA_WII", path.c_str()).ReadAll();
    if (!data) {
        LoseNamingFile();
        return false;
    }

    ByteReader file(data.Bytes());
    if (GReadSceneFile(file, *g_scopes[scope]))
        return true;
    ReportBadFile(path, file.Error());
    LoseNamingFile();
    // A damaged file may have built some objects before the reader failed, so they are thrown away
    // here. A file that could not be opened has built nothing and needs no such step.
    Discard(scope);
    return false;
}

/// Content that asks for such a scene usually keeps asking, every frame.
void ReportTooLongOnce(std::string_view scene)
{
    // The transparent comparison lets the lookup take the view as it is, so a request repeated
    // every frame builds no string for it.
    static std::set<std::string, std::less<>> reported;
    if (reported.contains(scene))
        return;
    reported.emplace(scene);
    Report("the scene \"%.*s\" cannot be changed to: its name is too long for the name of its script",
           static_cast<int>(scene.size()), scene.data());
}

void ActivateScene(std::string_view scene)
{
    if (!gSceneMan.setActiveScene(scene))
        gSceneMan.loadScene(gSceneMan.findScene(scene), true);
}

void ChangeScene(GScope scope, std::string_view name)
{
    g_App->fileIO->keepInputAlive = true;

    if (scope == GScope::World) {
        g_sequencePlayer.Reset();
        g_actionRegistry.Reset_ForScene(nullptr);
    }
    GSceneRoot& root = *g_scopes[scope];
    // Interpolations and dependencies are dropped while the objects they concern still exist;
    // GResetDelete comes after.
    g_interpolator.StopInterpolations(&root);
    root.CleanObjectDependencies();
    GResetDelete(scope);
    if (scope == GScope::World) {
        // Skeletals of the Global scope outlive the World, so they have to leave the old scene
        // before it is unloaded below.
        for (const GSkeletal& skeletal : g_skeletal[GScope::Global])
            GFn_Skeletal(skeletal.owner).LeaveScene();
    }
    gSceneMan.unloadAllButGlobal();

    GResetCreate(scope);
    // Drops the scope's prefix: "World_Stage" activates "Stage", and "World_Big_Hall" activates
    // "Big_Hall". Without an underscore, npos + 1 wraps to 0 and the whole name is used.
    ActivateScene(name.substr(name.find('_') + 1));
    GLoadScene(scope, name);

    g_App->fileIO->keepInputAlive = false;
}

}  // namespace

bool GLoadScene(GScope scope, std::string_view name)
{
    GSceneRoot& root = *g_scopes[scope];
    // The name has to be set before the file is read, because a GSceneReference recognises the
    // scene being loaded by comparing with it.
    root.SetName(name);
    if (!ReadScene(scope, name))
        return false;

    // Updating first gives the "onLoad" scripts derived state to work with, such as the world
    // matrices of 2D transforms.
    root.GetRootObject()->Update(0.0f, SEngineTime{});
    root.GetRootObject()->OnLoad();
    gSceneMan.bindSceneModIDs(scope);
    return true;
}

void GLoadScene_WaitForUpdate(GScope scope, std::string_view name)
{
    // A refused name leaves an earlier pending request in force.
    if (name.size() >= kEngineNameSize)
        return;
    g_bLoadScripts[scope] = true;
    SetEngineName(g_cLoadScripts[scope], name);
}

std::string GWorldScriptOf(std::string_view scene)
{
    return "World_" + std::string(scene);
}

void GChangeScene(std::string_view scene)
{
    g_App->render2D->GetSpriteList()->DeleteClass(GGuiMan::kSpriteClass);
    g_App->audio->EndAllStreams();
    g_App->audio->StopAllSFX();
    IMidLayer::connectToAnimMan().StopStream();

    // A name that would not fit the pending name, terminated, is not asked for: the current scene stays.
    const std::string script = GWorldScriptOf(scene);
    if (script.size() >= kEngineNameSize) {
        ReportTooLongOnce(scene);
        return;
    }
    GLoadScene_WaitForUpdate(GScope::World, script);
}

void GLoadPendingScenes()
{
    // The flag is lowered before the change, so a request made during it survives. One for a later
    // scope is served in this same pass; one for this scope or an earlier one waits for the next
    // call.
    for (const GScope scope : kScopes) {
        // The name is copied, because the scripts that a change runs may ask for the next one.
        if (std::exchange(g_bLoadScripts[scope], false))
            ChangeScene(scope, std::string(g_cLoadScripts[scope]));
    }
}
