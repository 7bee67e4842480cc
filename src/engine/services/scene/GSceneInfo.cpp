/*
 * Turns the bytes of a scene file or of the scene table into records, and refuses those whose
 * indices would lead later code astray. A scene is read strictly in file order: box and name,
 * asset names, the two counts, then the rooms and the placements. Both arrays are allocated at
 * full size before the rooms are read, because each room takes a span of the placements, which are
 * filled in only afterwards. Failures gather in the reader, whose state is the final result.
 */
#include "engine/services/scene/GSceneInfo.h"

#include "platform/core/AllocateRecords.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ReadFields.h"

namespace {

// The bytes that ReadRooms takes for one room: 32 of name, two integers of 4, 4 skipped, a count
// of 4 and 8 skipped make 56. A change to what is read there must change this too.
constexpr size_t kRoomSize = 56;
constexpr size_t kPlacementSize = 128;

// The flags word holds two things: 0x01000002 means cached, with render mode 2. Bits above this
// one are ignored.
constexpr uint32_t kCacheInVRAM = 1 << 24;
constexpr uint32_t kRenderModeMask = kCacheInVRAM - 1;
constexpr GMaterial kLastCustomMaterial{9};

template <class T>
bool Allocate(ByteReader& in, HeapArray<T>& array, int32_t count)
{
    return AllocateRecords(in, array, g_App->GetMainHeap(), count, kAlign64);
}

BBox ReadBox(ByteReader& in)
{
    // Braces evaluate from left to right, so the vector that comes first in the file is the first
    // argument. Parentheses would leave that order open.
    return {ReadVector(in), ReadVector(in)};
}

/// The three tables of names come first, and then their three counts.
void ReadAssetNames(ByteReader& in, GSceneInfo& scene)
{
    const std::array kinds{&scene.geoSets, &scene.textureSets, &scene.fonts};
    // Three tables of 8 names with 16 characters each, 384 bytes, are set aside here so that each
    // count can be read together with its names.
    ByteReader tables = in.Slice(in.Position(), kinds.size() * sizeof SAssetNames::names);
    in.Skip(tables.Size());

    for (SAssetNames* kind : kinds) {
        kind->count = in.I32();
        in.Require(kind->count >= 0 && kind->count <= SAssetNames::kMaxCount, "it lists too many sets or fonts");
        for (int32_t index = 0; index < SAssetNames::kMaxCount; ++index) {
            // The unused names are read as well, since the next table starts only after the
            // eighth. A missing terminator matters just for the names that count.
            const bool ends = String::Copy(kind->names[index], tables.FixedString(kind->names[index].size()));
            in.Require(ends || index >= kind->count, "a name has no end");
        }
    }
}

void ReadRooms(ByteReader& in, GSceneInfo& scene)
{
    std::span<SPlacement> unclaimed = scene.placements;
    for (SRoomInfo& room : scene.rooms) {
        ReadName(in, room.name);
        room.index = in.I32();
        room.sceneIndex = in.I32();
        in.Skip(4);
        const uint32_t placementCount = in.U32();
        in.Skip(8);

        if (!in.Require(room.index == &room - scene.rooms.data(), "a room has the wrong index") ||
            !in.Require(placementCount <= unclaimed.size(), "the rooms have more placements than the scene"))
            return;
        // Rooms take consecutive runs: with counts of 2 and 3, the first room gets placements 0
        // and 1, the second 2 to 4.
        room.placements = unclaimed.first(placementCount);
        unclaimed = unclaimed.subspan(placementCount);
    }
}

bool IsPlacementStyle(const SDrawStyle& style)
{
    // The mode has no lower limit to check, as it comes from masked, unsigned bits.
    return style.mode <= GRenderMode::SkinnedGlow && style.material >= GMaterial::PreLit &&
           style.material <= kLastCustomMaterial && style.lighting >= GLighting::None &&
           style.lighting <= GLighting::Character;
}

void ReadPlacement(ByteReader& in, SPlacement& placement)
{
    placement.matrix = ReadMatrix(in);
    placement.bounds = ReadBox(in);
    placement.geoSet = in.I32();
    placement.geoIndex = in.I32();
    const uint32_t flags = in.U32();
    placement.cacheInVRAM = flags & kCacheInVRAM;
    placement.style = {.mode = static_cast<GRenderMode>(flags & kRenderModeMask),
                       .material = GMaterial{in.I32()},
                       .lighting = GLighting{in.I32()}};
    placement.modifierID = in.I32();
    in.Skip(8);
    // The limit is the size of the table, not the scene's own count. GetGeo uses this index
    // unchecked, and answers null where no set was loaded.
    in.Require(placement.geoSet >= 0 && placement.geoSet < SAssetNames::kMaxCount, "a placement has no geometry set");
    in.Require(IsPlacementStyle(placement.style), "a placement has an unknown render mode, material or lighting");
}

}  // namespace

bool GSceneInfo::Read(ByteReader& in, std::string_view tableName)
{
    bounds = ReadBox(in);
    ReadName(in, name);
    in.Require(tableName == name.data(), "it names another scene, or none");
    ReadAssetNames(in, *this);
    const int32_t roomCount = in.Count(kRoomSize);
    const int32_t placementCount = in.Count(kPlacementSize);
    in.Skip(12);
    if (!Allocate(in, rooms, roomCount) || !Allocate(in, placements, placementCount))
        return false;

    ReadRooms(in, *this);
    for (SPlacement& placement : placements)
        ReadPlacement(in, placement);
    return in.Ok();
}

bool GSceneTable::Read(ByteReader& in)
{
    in.Skip(4);
    // The order of these names gives the scenes their indices, which the rest of the scene manager
    // uses to refer to them.
    const int32_t count = in.Count(sizeof(GSceneName));
    ReadName(in, startScene);
    if (!Allocate(in, names, count))
        return false;

    for (GSceneName& name : names)
        ReadName(in, name);
    return in.Ok();
}
