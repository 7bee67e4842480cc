#pragma once

#include "engine/services/render/GFrustum.h"
#include "engine/services/scene/GOcttree.h"
#include "engine/services/scene/GSceneInfo.h"

class Geo;
class GeoSet;
class TextureSet;
struct GDataSet;

/// What is to be drawn of one room, for one camera.
struct SRoomRenderer {
    struct SRoomDataSet {
        GObject* object;
        GDataSet* set;
    };

    GFrustum frustums[8];  ///< Through which the room is seen.
    int32_t frustumCount = 0;
    CFixedList<SRoomDataSet, 2> sets;  ///< That stand in it.
};

/// One of the scene manager's slots: a loaded scene, and its hold on the assets that it needs.
struct GSceneStorage {
    static constexpr int32_t kNoScene = -1;

    bool IsLoaded() const { return index != kNoScene; }

    /// Loads or shares the sets that `info` lists, loads its fonts and builds the octree. A set that does not load
    /// stays null. The archives are named after `tableName`.
    void Acquire(const char* device, const char* tableName);

    /// Gives all of that back, apart from the fonts, and leaves the slot empty.
    void Release();

    /// Null when the set did not load, or has no such geometry.
    Geo* GetGeo(const SPlacement& placement) const;

    int32_t index = kNoScene;  ///< In the scene table.
    GSceneInfo info;
    GeoSet* geoSets[SAssetNames::kMaxCount] = {};
    TextureSet* textureSets[SAssetNames::kMaxCount] = {};
    HeapArray<SRoomRenderer> roomRenderers;  ///< One for each room.
    GOcttree octree;                         ///< Empty for a scene without placements.
};
