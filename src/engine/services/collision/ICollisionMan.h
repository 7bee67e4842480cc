#pragma once

#include "engine/services/collision/FaceInfo.h"
#include "engine/services/collision/GBSPCollision.h"

class GFn_Volume;
class GObject;
class GOcttree;
struct GDataSet;

/// Answers what a ray or a moving shape hits, and which rooms a shape stands in.
///
/// The world is the tree of the active collision mesh. Without one every query answers "nothing", even about volumes,
/// and leaves its outputs alone. With one, a query sets the ray's result distance: to twice its length for a miss.
class ICollisionMan {
public:
    static constexpr int32_t kNoRoom = -1;

    ICollisionMan();

    /// Null, or a tree that is not complete, leaves no world. A tree unbinds itself when it is cleared.
    void SetCollisionData(IBSP_TREE* tree) { gBSPCollision.setBSPTree(tree); }

    /// The object whose collision mesh is the world, or null.
    GObject* GetSourceCollisionObject() const;

    /// The active scene's; null while there is none.
    GOcttree* GetCurrentOcttree() const;

    /// Counts the hits: one for the world, and one for each volume that was nearer than everything before it.
    ///
    /// A hit on the world sets `out` to the plane (its offset in w), `faceInfo`, and `source` to the mesh's object.
    /// Only with `object` are the colliders of the octree tried too, other than those in `exclude`. It receives the
    /// nearest one or null. If there is one, `out` is as from RayVolumeTest, and the ray is cut short at the hit.
    int32_t RayCollided(Ray& ray, Vector& out, ICOL_FACE_INFO* faceInfo = nullptr, GObject** source = nullptr,
                        GObject** object = nullptr, std::span<GObject* const> exclude = {}) const;

    /// Hits only a box, whose object and its parent are active; from inside, at distance 0. Needs no world, and
    /// writes nothing on a miss. `out` is the box's unit axis across the face, the same for both of its sides.
    bool RayVolumeTest(Ray& ray, const GFn_Volume& volume, GObject& object, Vector* out = nullptr) const;

    /// The same, whether or not anything is active.
    bool RayBoxTest(Ray& ray, const GFn_Volume& volume, GObject& object, Vector* out = nullptr) const;

    // The sweeps move a shape's centre along the ray, against the world alone. `out` is the plane that stops it.

    bool SphereSweepCollided(float radius, Ray& ray, Vector& out) const
    {
        return gBSPCollision.SphereSweepTest(ray, radius, out);
    }

    bool CylinderSweepCollided(const Vector3& axis, float radius, float halfHeight, Ray& ray, Vector& out) const
    {
        return gBSPCollision.CylinderSweepTest(ray, axis, radius, halfHeight, out);
    }

    /// The box's axes are the unit rows of the matrix.
    bool CubeSweepCollided(Ray& ray, const Matrix4& box, const Vector3& halfSize, Vector& out) const
    {
        return gBSPCollision.CubeSweepTest(ray, box, halfSize, out);
    }

    // Rooms

    /// The room of the first face within 500 units below the position, or kNoRoom.
    int32_t FindRoomBelow(const Vector3& position) const;

    /// These list the room below the shape's centre, and then those into which it reaches through that room's portals,
    /// as far as `rooms` goes. They answer how many: none in a scene of one room, or outside the octree.
    int32_t FindRooms_Sphere(const Vector3& centre, float radius, std::span<int32_t> rooms) const;
    int32_t FindRooms_Box(const Vector3& min, const Vector3& max, const Matrix4& box, std::span<int32_t> rooms) const;

    /// Leaves the set to be drawn with that room, for the present camera. False if the active scene has no such room.
    bool AddDataSetToRoom(int32_t room, GObject& object, GDataSet& set) const;

    // Editing

    /// The new kind's index, or -1 when there are 16 already. The name is cut to 31 characters.
    int32_t AddFaceInfo(std::string_view name, const SFaceInfoKind::Callbacks& callbacks, bool flag = false);
    std::span<const SFaceInfoKind> GetFaceInfoKinds() const { return {m_kinds, m_kindCount}; }

private:
    int32_t RayVolumesTest(Ray& ray, Vector& out, GObject*& nearest, std::span<GObject* const> exclude) const;

    SFaceInfoKind m_kinds[16];
    size_t m_kindCount = 0;
};
