#pragma once

// The scene table, and the ".scn" file of each scene in it. A scene's objects are in its script file: see
// scene/Scene.h.

#include "disc/formats/ByteWriter.h"
#include "platform/util/math/BBox.h"
#include "platform/util/math/Matrix4.h"

#include <string>
#include <vector>

namespace disc {

class DiscFolder;

/// One geometry that stands in a room.
struct Placement {
    int32_t geoSet = 0;  ///< Among the scene's geometry sets.
    int32_t geoIndex = 0;
    Matrix4 matrix = Matrix4::MIDENTITY;
    BBox bounds = {};         ///< In the world. The geometry is drawn only while this is in view.
    int32_t renderMode = 0;   ///< 0 to 4.
    int32_t material = 0;     ///< 0 to 9.
    int32_t lighting = 0;     ///< 0 to 2.
    int32_t modifierID = -1;  ///< The "objID" of an object with a SceneMod set.
    bool cacheInVRAM = false;
};

struct Room {
    std::string name;
    std::vector<Placement> placements = {};
};

/// What a scene has before its objects: up to eight each of texture sets, geometry sets and fonts, and its rooms.
struct StaticScene {
    std::string name;
    std::vector<std::string> textureSets = {};
    std::vector<std::string> geoSets = {};
    std::vector<std::string> fonts = {};
    BBox bounds{Vector3::ZERO, Vector3::ZERO};
    std::vector<Room> rooms = {};
};

Bytes WriteSceneTable(const std::vector<std::string>& scenes, std::string_view startScene);

/// `index` is the scene's place in the table.
Bytes WriteStaticScene(const StaticScene& scene, int32_t index);

/// Puts the table and all of its scenes on a disc.
void WriteScenes(const DiscFolder& disc, const std::vector<StaticScene>& scenes, std::string_view startScene);

}  // namespace disc
