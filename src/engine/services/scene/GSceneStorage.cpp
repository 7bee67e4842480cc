/*
 * Gives a loaded scene what it needs to be drawn, and takes it away again. Acquire expects the
 * info to be read already; from it come the renderers of the rooms, the sets of textures and
 * geometry, the fonts and the octree. Sets are shared between scenes through reference counts, so
 * each one that Acquire obtains is matched by one decrement in Release. Both find the geometry for
 * video memory through the sets, which must therefore be loaded before caching and unloaded after
 * the caches are released.
 */
#include "engine/services/scene/GSceneStorage.h"

#include "engine/services/scene/GSceneMan.h"
#include "graphics/font/ZRFont.h"
#include "graphics/geometry/ZRGeoMgr.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/storage/ZRFileIO.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kFrontEndScene = "FE";
constexpr uint32_t kFontCharacters = 2048;  // in one frame

constexpr int32_t kOctreeDepth = 4;
// A node splits only while each half size is greater than this, the height included. A box 400
// wide and high enough splits into 200 and then 100, whose half of 50 is not greater. A scene no
// higher than 100 stays a single node.
constexpr float kSmallestOctreeNode = 50.0f;

const char* ArchiveSuffix(Language language)
{
    switch (language) {
    case Language::French:
        return "fr";
    case Language::German:
        return "ge";
    case Language::Spanish:
        return "sp";
    case Language::Italian:
        return "it";
    default:
        return "en";
    }
}

/// Only two scenes have lettering in their textures.
std::string TextureArchiveOf(std::string scene)
{
    // In French, for example, "FE" becomes "FEfr". Other scenes use one archive for all languages.
    if (scene == kFrontEndScene || scene == kGlobalScene)
        scene += ArchiveSuffix(g_App->system->GetLanguage());
    return scene;
}

/// Takes a reference to each named set, which `findOrLoad` supplies while the folder's archive is mounted.
template <class Set, class FindOrLoad>
void ShareSets(Set** sets, const SAssetNames& names, const char* folder, const char* archive, FindOrLoad findOrLoad)
{
    g_App->fileIO->MountPAKFile(kDiscDevice, folder, folder, archive);
    for (int32_t index = 0; index < names.count; ++index) {
        sets[index] = findOrLoad(names[index]);
        // Counted also when the set was loaded before, since this scene then shares it. A set that
        // could not be supplied stays null, which Release and GetGeo allow for.
        if (sets[index])
            ++sets[index]->referenceCount;
    }
    g_App->fileIO->UnmountPAKFile(folder);
}

void PrintFreeMemory(const char* moment)
{
    std::printf("-------Memory free %s %zu\n", moment, g_App->GetMainHeap()->TotalMemoryFree());
}

}  // namespace

void GSceneStorage::Acquire(const char* device, const char* tableName)
{
    if (!info.rooms.empty())
        roomRenderers = HeapArray<SRoomRenderer>(g_App->GetMainHeap(), info.rooms.size(), kAlign64);
    // The lists must exist before addRenderSetToRoom appends to them.
    for (SRoomRenderer& room : roomRenderers)
        room.sets.Create();

    // The temporary archive name lives until this whole call has ended, so its pointer stays valid
    // throughout.
    ShareSets(textureSets, info.textureSets, "textures", TextureArchiveOf(tableName).c_str(), [=](const char* name) {
        TextureSet* loaded = g_App->textureMgr->FindSet(name);
        return loaded ? loaded : g_App->textureMgr->LoadTextureSet(device, name, name);
    });
    ShareSets(geoSets, info.geoSets, "geos", tableName, [=](const char* name) {
        GeoSet* loaded = g_App->geoMgr->FindSet(name);
        return loaded ? loaded : g_App->geoMgr->LoadGeoSet(device, name, name);
    });

    for (int32_t font = 0; font < info.fonts.count; ++font)
        g_App->font->Load(kDiscDevice, info.fonts[font], info.fonts[font], kFontCharacters, 0);
    g_App->font->SetFont("Default");

    for (const SPlacement& placement : info.placements) {
        // GetGeo looks in the sets, so this must follow their loading. Several placements may use
        // one geometry, which is cached only the first time.
        Geo* geo = placement.cacheInVRAM ? GetGeo(placement) : nullptr;
        if (geo && !g_App->geoMgr->IsVRAMCache(geo))
            g_App->geoMgr->CacheInVRAM(geo);
    }

    // Even an empty tree gets a new ID here, by which a helper can tell that the leaves it knew
    // are gone.
    octree.Destroy();
    if (!info.placements.empty()) {
        octree.Init(info.bounds.GetMin(), info.bounds.GetMax(), kOctreeDepth, kSmallestOctreeNode,
                    GOcttree::Kind::Quadtree);
    }
}

void GSceneStorage::Release()
{
    PrintFreeMemory("before unload");
    // Done while the sets are still there, because GetGeo reaches the geometry through them.
    for (const SPlacement& placement : info.placements) {
        Geo* geo = placement.cacheInVRAM ? GetGeo(placement) : nullptr;
        if (geo && g_App->geoMgr->IsVRAMCache(geo))
            g_App->geoMgr->ReleaseVRAMCache(geo);
    }

    for (GeoSet* set : geoSets) {
        // Only the last user unloads: a set that two loaded scenes share goes from 2 to 1 here,
        // and stays for the other.
        if (set && --set->referenceCount == 0)
            g_App->geoMgr->UnloadGeoSet(set->GetName());
    }
    PrintFreeMemory("after unload GeoSet");

    for (TextureSet* set : textureSets) {
        if (set && --set->referenceCount == 0)
            g_App->textureMgr->UnloadTextureSet(set->GetName());
    }
    PrintFreeMemory("after unload TextureSet");

    octree.Destroy();
    PrintFreeMemory("after Destroy octtree");
    info = {};
    PrintFreeMemory("after sceneinfo");
    *this = {};
    PrintFreeMemory("after RoomRenderer");
}

Geo* GSceneStorage::GetGeo(const SPlacement& placement) const
{
    // Null where the scene names no such set or it failed to load. ReadPlacement has already
    // checked the range of the index.
    const GeoSet* set = geoSets[placement.geoSet];
    return set ? set->GetGeoByIndex(placement.geoIndex) : nullptr;
}
