#pragma once

// What a ".scn" file holds: the static world of one level or menu.

#include "engine/core/GObjectRef.h"
#include "engine/services/collision/IPortal.h"
#include "engine/services/render/SDrawStyle.h"
#include "platform/core/HeapArray.h"
#include "platform/util/math/BBox.h"
#include "platform/util/math/Matrix4.h"

#include <array>
#include <span>
#include <string_view>

class ByteReader;

/// The name of a scene or a room, with its terminator.
using GSceneName = std::array<char, 32>;

/// One geometry that stands in a room.
struct SPlacement {
    Matrix4 matrix;
    BBox bounds;     ///< In the world.
    int32_t geoSet;  ///< Which of the scene's sets.
    int32_t geoIndex;
    bool cacheInVRAM;
    SDrawStyle style;

    int32_t modifierID;   ///< The "objID" of the object whose SceneMod set applies; negative for none.
    GObjectRef modifier;  ///< That object, once GSceneMan::bindSceneModIDs has found it.
};

struct SRoomInfo {
    GSceneName name;
    int32_t index;       ///< Its own position among the scene's rooms.
    int32_t sceneIndex;  ///< The position of its scene in the scene table.
    std::span<SPlacement> placements;
    std::span<IPortal> portals;  ///< Out of it. They belong to a collision mesh.
};

/// The names of the assets of one kind that a scene needs.
struct SAssetNames {
    static constexpr int32_t kMaxCount = 8;

    const char* operator[](int32_t index) const { return names[index].data(); }

    std::array<char, 16> names[kMaxCount];
    int32_t count;
};

struct GSceneInfo {
    /// False, with the reader failed, for a damaged file, and for one that names a scene other than `tableName`.
    bool Read(ByteReader& in, std::string_view tableName);

    const char* GetName() const { return name.data(); }

    BBox bounds;
    GSceneName name{};
    SAssetNames geoSets{};
    SAssetNames textureSets{};
    SAssetNames fonts{};
    HeapArray<SRoomInfo> rooms;
    HeapArray<SPlacement> placements;  ///< Of all the rooms, in their order.
};

/// What "SceneDB.smf" holds. A scene is known by its position in the list.
struct GSceneTable {
    /// False, with the reader failed, for a damaged file.
    bool Read(ByteReader& in);

    GSceneName startScene{};
    HeapArray<GSceneName> names;
};
