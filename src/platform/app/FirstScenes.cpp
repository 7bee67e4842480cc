/*
 * Loads the scenes the game starts with, global scene first and start scene second, each scene
 * before its objects. The scene table is read ahead of both, because they are looked up through
 * the same manager.
 */
#include "platform/app/FirstScenes.h"

#include "engine/core/loading/GLoadScene.h"
#include "engine/services/scene/GSceneMan.h"
#include "engine/services/text/GStringDatabase.h"
#include "platform/storage/Device.h"

void ReadSceneTable()
{
    gSceneMan.SetLocation(kDiscDevice, "DATA_WII/scenes");
    gSceneMan.loadSceneTable("SceneDB.smf");
}

void LoadStartScenes()
{

    gSceneMan.loadScene(gSceneMan.findScene(kGlobalScene), true);
    gStringDB.loadLocalisedBlock("nook");
    GLoadScene(GScope::Global, "G_Start");

    gSceneMan.loadScene(gSceneMan.findScene(gSceneMan.getStartScene()), true);
    GLoadScene(GScope::World, GWorldScriptOf(gSceneMan.getStartScene()));
}

void LoadFirstScenes()
{
    ReadSceneTable();
    LoadStartScenes();
}
