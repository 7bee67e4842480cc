/*
 * Answers ray queries in two stages, first against the bound world tree and then against box
 * volumes from the active scene's octree. Room searches build on the first stage: a ray cast down
 * from the shape's centre hits a face, the face's room is translated to the scene's index, and
 * that room's portals are then tested against the shape. The query methods keep no state of their
 * own; they read the global tester and the scene manager.
 */
#include "engine/services/collision/ICollisionMan.h"

#include "engine/core/transform/GTransform.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/services/collision/IBSP_TREE.h"
#include "engine/services/scene/GSceneMan.h"
#include "platform/util/String.h"
#include "platform/util/math/Math3D.h"

#include <algorithm>

namespace {

constexpr size_t kMaxCandidates = 32;
constexpr float kFloorSearchDepth = 500.0f;

int16_t SceneRoomOf(const IBSP_TREE& tree, int32_t meshRoom)
{
    return static_cast<int16_t>(tree.roomIDs.IsInUse(meshRoom) ? *tree.roomIDs.GetAt(meshRoom)
                                                               : ICollisionMan::kNoRoom);
}

template <class Reaches>
int32_t FindRooms(const ICollisionMan& collision, const Vector3& centre, std::span<int32_t> rooms, Reaches reaches)
{
    const GSceneStorage* scene = gSceneMan.getActiveScene();
    if (!scene || scene->info.rooms.size() == 1 || !scene->octree.PointInTree(centre) || rooms.empty())
        return 0;
    const SRoomInfo* home = gSceneMan.getRoomInfo(collision.FindRoomBelow(centre), scene->index);
    if (!home)
        return 0;

    int32_t count = 0;
    rooms[count++] = home->index;
    // Only the home room's own portals are tried, so a room two portals away is not listed. With
    // the four slots that GRoom_Helper passes, at most three entries fit after the home room.
    for (const IPortal& portal : home->portals) {
        if (count < std::ssize(rooms) && portal.target && reaches(portal))
            rooms[count++] = portal.target->room;
    }
    return count;
}

}  // namespace

ICollisionMan::ICollisionMan()
{
    // The first kind to be added, so it has index 0.
    AddFaceInfo("RoomName", kRoomNameCallbacks);
}

GObject* ICollisionMan::GetSourceCollisionObject() const
{
    const IBSP_TREE* tree = gBSPCollision.GetTree();
    return tree ? tree->source.Get() : nullptr;
}

GOcttree* ICollisionMan::GetCurrentOcttree() const
{
    return gSceneMan.getActiveOcttree();
}

int32_t ICollisionMan::RayCollided(Ray& ray, Vector& out, ICOL_FACE_INFO* faceInfo, GObject** source, GObject** object,
                                   std::span<GObject* const> exclude) const
{
    const IBSP_TREE* tree = gBSPCollision.GetTree();
    if (!tree)
        return 0;

    const bool hitWorld = gBSPCollision.RayTest(ray, &out, faceInfo);
    if (hitWorld && source)
        *source = tree->source;
    // The face names a room by the mesh's numbering, while callers expect the scene's.
    if (hitWorld && faceInfo)
        faceInfo->room = SceneRoomOf(*tree, faceInfo->room);
    if (!object)
        return hitWorld;

    // Volumes are tried on a copy, cut at the world hit. With length 100 and a wall at 40, only
    // boxes within 40 can hit; boxes then met at 30 and 20, in that order, make the result 3. If
    // no box is hit, the caller's ray and plane keep the world's answer. After a box hit, faceInfo
    // and source still describe the wall.
    Ray open = ray;
    // Done only for a hit, because a miss has left twice the length as the result distance.
    if (hitWorld)
        open.length = ray.resultDistance;
    const int32_t volumeHits = RayVolumesTest(open, out, *object, exclude);
    if (volumeHits > 0)
        ray = open;
    return hitWorld + volumeHits;
}

int32_t ICollisionMan::RayVolumesTest(Ray& ray, Vector& out, GObject*& nearest, std::span<GObject* const> exclude) const
{
    GObject* candidates[kMaxCandidates];
    int32_t count = 0;
    if (const GOcttree* octree = GetCurrentOcttree())
        octree->FindUniqueObjects_CollisionOnly(ray, candidates, count);

    GObject* found = nullptr;
    int32_t hits = 0;
    for (GObject* candidate : std::span(candidates).first(count)) {
        if (std::ranges::count(exclude, candidate) == 0 &&
            RayVolumeTest(ray, GFn_Volume(candidate), *candidate, &out)) {
            found = candidate;
            // Shortening the ray makes each later candidate compete with the nearest hit so far,
            // so the last one found is the nearest, whatever order the octree gives.
            ray.length = ray.resultDistance;
            ++hits;
        }
    }
    nearest = found;
    return hits;
}

bool ICollisionMan::RayVolumeTest(Ray& ray, const GFn_Volume& volume, GObject& object, Vector* out) const
{
    // The order matters: only a volume that exists is asked whether it is awake.
    return volume && volume.IsAwake() && RayBoxTest(ray, volume, object, out);
}

bool ICollisionMan::RayBoxTest(Ray& ray, const GFn_Volume& volume, GObject& object, Vector* out) const
{
    const GFn_Transform transform(object);
    if (!transform || !volume || volume.getType() != GVolumeShape::Box)
        return false;

    const Matrix4& intoBox = transform.getInverseTransform();
    // The box reaches half its scale to each side of the object's origin: a scale of 4 spans -2 to
    // 2.
    const Vector3 half = transform.GetScale() * 0.5f;
    const Vector3 reach = intoBox.TransformDirection(ray.direction.Normalized()) * ray.length;
    const auto entry = Math3D::SegmentEntersAABox(intoBox.TransformPoint(ray.origin), reach, -half, half);
    if (!entry)
        return false;

    // The entry is a fraction of the whole segment, so 0.25 of a ray of length 80 gives 20.
    ray.resultDistance = entry->fraction * ray.length;
    if (out)
        *out = {transform.GetOrientation_Final().Axis(entry->axis), 0.0f};
    return true;
}

int32_t ICollisionMan::FindRoomBelow(const Vector3& position) const
{
    Ray down = Ray::From(position, -Vector3::YAXIS, kFloorSearchDepth);
    Vector floor;
    ICOL_FACE_INFO face;
    // Without an object argument only the world is tried. The room is already the scene's index,
    // and can be kNoRoom even on a hit if the mesh's room has no entry.
    return RayCollided(down, floor, &face) ? face.room : kNoRoom;
}

int32_t ICollisionMan::FindRooms_Sphere(const Vector3& centre, float radius, std::span<int32_t> rooms) const
{
    // A sphere is ruled out only if it lies wholly beyond one side, which errs towards listing a
    // room near a corner. With radius 1 and a centre 0.9 outside two perpendicular sides, the
    // corner is about 1.27 away, yet the portal still counts.
    const auto isClearOf = [&](const Vector& side) { return Math3D::PlaneDistance(side, centre) > radius; };
    return FindRooms(*this, centre, rooms, [&](const IPortal& portal) {
        return Math3D::PlaneDistance(portal.plane, centre) < radius && std::ranges::none_of(portal.sides, isClearOf);
    });
}

int32_t ICollisionMan::FindRooms_Box(const Vector3& min, const Vector3& max, const Matrix4& box,
                                     std::span<int32_t> rooms) const
{
    const auto reachesBehind = [&](const Vector& plane) {
        return Math3D::BoxPlaneDistance(min, max, box, plane, plane.w) < 0.0f;
    };
    // One test serves all the planes: behind the portal's plane lies the next room, and behind
    // each side lies the opening. The search for the home room starts at the matrix's position,
    // not midway between min and max.
    return FindRooms(*this, box.Position(), rooms, [&](const IPortal& portal) {
        return reachesBehind(portal.plane) && std::ranges::all_of(portal.sides, reachesBehind);
    });
}

bool ICollisionMan::AddDataSetToRoom(int32_t room, GObject& object, GDataSet& set) const
{
    return gSceneMan.addRenderSetToRoom(room, object, set);
}

int32_t ICollisionMan::AddFaceInfo(std::string_view name, const SFaceInfoKind::Callbacks& callbacks, bool flag)
{
    using enum SFaceInfoKind::Edit;
    if (m_kindCount == std::size(m_kinds))
        return -1;

    SFaceInfoKind& kind = m_kinds[m_kindCount];
    String::Copy(kind.name, name);
    // The flag matters only with a getPresetName callback; without one the kind is Free either
    // way.
    kind.edit = !callbacks.getPresetName ? Free : flag ? FlaggedPresets : Presets;
    kind.callbacks = callbacks;
    // The index returned is the count before the increment, so it matches the slot just filled.
    return static_cast<int32_t>(m_kindCount++);
}
