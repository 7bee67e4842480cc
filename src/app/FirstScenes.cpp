/*
 * Checks that the disc can start the game, then loads the global scene and the start scene. The
 * checks come in two rounds because the start scene is known only from the table: the first needs
 * just the mounted disc, the second needs gSceneMan to have read the table. A failed check ends in
 * RefuseDisc, which does not return, so the code after a check can count on what it looked for.
 */
#include "app/FirstScenes.h"

#include "engine/core/loading/GLoadScene.h"
#include "engine/services/scene/GSceneMan.h"
#include "engine/services/text/GStringDatabase.h"
#include "host/Device.h"
#include "host/Echo.h"
#include "host/Settings.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/Device.h"
#include "platform/storage/ZRFileIO.h"

#include <string>

namespace {

constexpr const char* kSceneFolder = "DATA_WII/scenes";
constexpr const char* kSceneTable = "SceneDB.smf";

/// The name of a file, as the disc has it.
std::string DiscPath(const char* folder, const std::string& name)
{
    char path[kMaxPath];
    ZRFileIO::CreatePath(path, nullptr, folder, name.c_str());
    return host::Echo(path);
}

[[noreturn]] void RefuseDisc(const std::string& what, const char* reason)
{
    host::Fail("the disc in \"%s\" cannot start: %s %s", host::Echo(host::CurrentSettings().discFolder).c_str(),
               what.c_str(), reason);
}

void RefuseWithout(const char* folder, const std::string& name)
{
    if (!g_App->fileIO->IsOnDisc(folder, name.c_str()))
        RefuseDisc(DiscPath(folder, name), "is missing");
}

std::string ScriptFile(const std::string& scope)
{
    // "G_Start" becomes "Scripts/G_Start.blo", which is then looked for under kDataFolder.
    return "Scripts/" + scope + ".blo";
}

}  // namespace

void RefuseDiscWithoutScenes()
{
    RefuseWithout(kSceneFolder, kSceneTable);
    RefuseWithout(kDataFolder, ScriptFile("G_Start"));
}

bool ReadSceneTable(const char** damage)
{
    gSceneMan.SetLocation(kDiscDevice, kSceneFolder);
    return gSceneMan.loadSceneTable(kSceneTable, damage);
}

void ReadSceneTableOrRefuseDisc()
{
    const char* damage = nullptr;
    if (!ReadSceneTable(&damage)) {
        // The joined text is a temporary, but it lives until the whole call is over, so its
        // c_str() is still valid inside RefuseDisc. A null `damage` means that the table could not
        // be read at all.
        RefuseDisc(DiscPath(kSceneFolder, kSceneTable),
                   damage ? (std::string("is damaged: ") + damage).c_str() : "cannot be read");
    }
}

void RefuseDiscWithoutStartScene()
{
    const std::string start = gSceneMan.getStartScene();
    // A negative index means that the table has no such scene. This is tested before the files,
    // whose names are made from the scene's.
    if (gSceneMan.findScene(start) < 0)
        RefuseDisc("its start scene \"" + host::Echo(start) + '"',
                   ("is not in the scene table " + DiscPath(kSceneFolder, kSceneTable)).c_str());
    RefuseWithout(kSceneFolder, start + ".scn");
    RefuseWithout(kDataFolder, ScriptFile(GWorldScriptOf(start)));
}

void LoadStartScenes()
{
    // The global scene, its texts and its script go in before the start scene, which is loaded on
    // top of them.
    gSceneMan.loadScene(gSceneMan.findScene(kGlobalScene), true);
    gStringDB.loadLocalisedBlock("nook");
    GLoadScene(GScope::Global, "G_Start");

    gSceneMan.loadScene(gSceneMan.findScene(gSceneMan.getStartScene()), true);
    GLoadScene(GScope::World, GWorldScriptOf(gSceneMan.getStartScene()));
}

// Goes without the disc checks: the result of ReadSceneTable is ignored, and the scenes are loaded
// whatever it was.
void LoadFirstScenes()
{
    ReadSceneTable(nullptr);
    LoadStartScenes();
}
