/*
 * Writes the scene table and one binary file for each scene: a fixed header, the room records,
 * then the placements of all rooms. WriteScenes ties them together, as a scene's index in its own
 * file must equal its position in the table. Lists that are too long, names that do not fit and
 * geometry sets that are not listed all end in an exception.
 */
#include "disc/formats/StaticSceneWriter.h"

#include "disc/formats/DiscFolder.h"
#include "disc/formats/Require.h"
#include "disc/formats/WriteFields.h"

namespace disc {
namespace {

constexpr size_t kNameSize = 32;
constexpr size_t kAssetNameSize = 16;
constexpr size_t kMaxAssets = 8;
constexpr size_t kHeaderSize = 480;
// Shares a field with the render mode, whose values of 0 to 4 stay far below this bit.
constexpr uint32_t kCacheInVRAM = 1 << 24;

void WriteBox(ByteWriter& out, const BBox& box)
{
    WriteVector(out, box.GetMin());
    WriteVector(out, box.GetMax());
}

void WriteHeader(ByteWriter& out, const StaticScene& scene)
{
    WriteBox(out, scene.bounds);
    out.FixedString(scene.name, kNameSize);
    // The counts further down follow this same order: geometry sets, texture sets, fonts.
    for (const auto* names : {&scene.geoSets, &scene.textureSets, &scene.fonts}) {
        // This also keeps the subtraction below from wrapping. Unused slots are filled with zeros,
        // so each kind takes 128 bytes whatever its count.
        Require(names->size() <= kMaxAssets, scene.name + " needs more than eight assets of one kind");
        for (const std::string& name : *names)
            out.FixedString(name, kAssetNameSize);
        out.Zeros((kMaxAssets - names->size()) * kAssetNameSize);
    }

    size_t placements = 0;
    for (const Room& room : scene.rooms)
        placements += room.placements.size();
    out.U32(scene.geoSets.size()).U32(scene.textureSets.size()).U32(scene.fonts.size());
    // The bounds, the name, three lists of 128 bytes and five counts come to 32 + 32 + 384 + 20 =
    // 468 bytes, and zeros fill the last 12.
    out.U32(scene.rooms.size()).U32(placements).PadTo(kHeaderSize);
}

void WritePlacement(ByteWriter& out, const Placement& placement)
{
    WriteMatrix(out, placement.matrix);
    WriteBox(out, placement.bounds);
    out.U32(placement.geoSet).U32(placement.geoIndex);
    out.U32(placement.renderMode | (placement.cacheInVRAM ? kCacheInVRAM : 0));
    // A modifierID of -1 is stored with all 32 bits set.
    out.U32(placement.material).U32(placement.lighting).U32(placement.modifierID).Zeros(8);
}

}  // namespace

Bytes WriteSceneTable(const std::vector<std::string>& scenes, std::string_view startScene)
{
    ByteWriter out;
    // The start scene is stored by name and is not looked up in the list.
    out.U32(0).U32(scenes.size()).FixedString(startScene, kNameSize);
    for (const std::string& scene : scenes)
        out.FixedString(scene, kNameSize);
    return out.Data();
}

Bytes WriteStaticScene(const StaticScene& scene, int32_t index)
{
    ByteWriter out;
    WriteHeader(out, scene);
    // A room record holds only the number of its placements, not where they start, so the loop
    // below must go through the rooms in this same order.
    for (int32_t roomIndex = 0; const Room& room : scene.rooms)
        out.FixedString(room.name, kNameSize).U32(roomIndex++).U32(index).U32(0).U32(room.placements.size()).Zeros(8);

    for (const Room& room : scene.rooms) {
        for (const Placement& placement : room.placements) {
            // The cast makes a negative index huge, so one comparison refuses both ends. The
            // geoIndex is not checked.
            Require(static_cast<size_t>(placement.geoSet) < scene.geoSets.size(),
                    scene.name + " places a geometry of a set that it does not list");
            WritePlacement(out, placement);
        }
    }
    return out.Data();
}

void WriteScenes(const DiscFolder& disc, const std::vector<StaticScene>& scenes, std::string_view startScene)
{
    std::vector<std::string> names;
    for (const StaticScene& scene : scenes) {
        // The names gathered so far number exactly the scenes before this one, so the size is this
        // scene's index. The name must be added afterwards.
        disc.Write("scenes/" + scene.name + ".scn", WriteStaticScene(scene, static_cast<int32_t>(names.size())));
        names.push_back(scene.name);
    }
    // Comes last, so a scene that is refused leaves no new table behind.
    disc.Write("scenes/SceneDB.smf", WriteSceneTable(names, startScene));
}

}  // namespace disc
