// Going from scene to scene, and assets that belong to none.

#include "engine/core/loading/GLoadScene.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "engine/services/render/GRenderGame.h"
#include "engine/services/scene/GSceneMan.h"
#include "graphics/display/ZRDisplay.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/Device.h"

namespace {

/// Scene, and whether to change to it. Otherwise only its static world is loaded, until the next scene change.
bool action_Load_Scene(const GActionCall& call)
{
    const bool change = call.Bool(1);
    if (gSceneMan.loadScene(gSceneMan.findScene(call.Text(0)), change) && change)
        GChangeScene(call.Text(0));
    return true;
}

/// A scene needs no ending: the change to the next one does it all.
bool action_End_Scene(const GActionCall&)
{
    return true;
}

bool action_Change_Scene(const GActionCall& call)
{
    // A parameter that holds no text would be read as the address of a name: such a call changes nothing.
    if (const char* scene = call.Text(0, nullptr))
        GChangeScene(scene);
    return true;
}

/// Texture set, geometry set.
bool action_Load_Extra_Data(const GActionCall& call)
{
    if (const char* textures = call.Text(0); !g_App->textureMgr->FindSet(textures))
        g_App->textureMgr->LoadTextureSet(kDiscDevice, textures, textures);
    if (const char* geos = call.Text(1); !g_App->geoMgr->FindSet(geos))
        g_App->geoMgr->LoadGeoSet(kDiscDevice, geos, geos);
    return true;
}

/// Texture set, geometry set. One that a scene or a service holds stays, as its users keep pointers into it.
bool action_Unload_Extra_Data(const GActionCall& call)
{
    GDiscardFrame();  // The next load screen would draw its sprites, which may show these textures.
    if (const TextureSet* textures = g_App->textureMgr->FindSet(call.Text(0)); !textures || !textures->referenceCount)
        g_App->textureMgr->UnloadTextureSet(call.Text(0));
    if (const GeoSet* geos = g_App->geoMgr->FindSet(call.Text(1)); !geos || !geos->referenceCount)
        g_App->geoMgr->UnloadGeoSet(call.Text(1));
    return true;
}

/// Red, green, blue, alpha.
bool action_Set_Background_Color(const GActionCall& call)
{
    const auto channel = [&call](int32_t index) { return static_cast<uint8_t>(call.Int(index)); };
    g_App->display->SetBackgroundColour(channel(0), channel(1), channel(2), channel(3));
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"LOAD_SCENE", action_Load_Scene},
    {"END_SCENE", action_End_Scene},
    {"CHANGE_SCENE", action_Change_Scene},
    {"LOAD_EXTRA_DATA", action_Load_Extra_Data},
    {"UNLOAD_EXTRA_DATA", action_Unload_Extra_Data},
    {"SET_BACKGROUND_COLOR", action_Set_Background_Color},
};

}  // namespace

constexpr GActionTable g_sceneActions = kActions;
