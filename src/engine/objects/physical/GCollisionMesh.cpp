/*
 * Loads a collision tree, its room names and its portals from a custom tag, and makes them the
 * world when "cmAct" is switched on. Loading and activating are separate: HandleCustomTag fills
 * the mesh, and a later Update that finds the attribute changed calls Activate or Deactivate. The
 * collision manager is given a pointer to the mesh's own tree, so the mesh has to step down as the
 * world before its contents go. Room names and the tree's room ids are parallel lists and must
 * grow, shrink and be refilled together.
 */
#include "engine/objects/physical/GCollisionMesh.h"

#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/collision/IPortalMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "platform/core/AllocateRecords.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ReadFields.h"

namespace {

constexpr size_t kRoomValueSize = 4;
constexpr size_t kPortalSize = 220;

constexpr uint32_t kPortalChecked = 1;
constexpr uint32_t kPortalClosed = 2;

void ReadPortal(ByteReader& in, IPortal& portal)
{
    for (Vector3& corner : portal.corners)
        corner = ReadVector(in);
    portal.plane = ReadVector(in);
    for (Vector& side : portal.sides)
        side = ReadVector(in);
    ReadName(in, portal.roomName);
    ReadName(in, portal.targetName);
    // These bytes are not used, but the flags after them would be read from the wrong place
    // without the skip.
    in.Skip(8);
    const uint32_t flags = in.U32();
    // The bits are independent: flags of 2 give a portal that is closed but not checked, and 3
    // gives both.
    portal.checked = flags & kPortalChecked;
    portal.closed = flags & kPortalClosed;
}

void GCollisionMesh_Register(GObject& object, GDataSet& set)
{
    GFn_CollisionMesh(object, set).Register();
}

void GCollisionMesh_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_CollisionMesh(object, set).Update();
}

void GCollisionMesh_Destroy(GObject& object, GDataSet& set)
{
    GFn_CollisionMesh(object, set).Destroy();
}

void GCollisionMesh_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_CollisionMesh(object, set).HandleCustomTag(tag);
}

}  // namespace

const GDataSetCallbacks GCollisionMesh::m_callbacks = {
    .Register = GCollisionMesh_Register,
    .Update = GCollisionMesh_Update,
    .GetPriority = GFn_CollisionMesh::GetPriority,
    .Destroy = GCollisionMesh_Destroy,
    .HandleCustomTag = GCollisionMesh_HandleCustomTag,
};

void GFn_CollisionMesh::Register()
{
    GCollisionMesh& mesh = Data();
    mesh.tree = {g_App->GetMainHeap(), 1};
    mesh.activeIndex = Bind("cmAct", mesh.active);
}

void GFn_CollisionMesh::Update()
{
    if (!TakeChanged(Data().activeIndex))
        return;
    if (Data().active)
        Activate();
    else
        Deactivate();
}

void GFn_CollisionMesh::Destroy()
{
    // Deactivate recognises this mesh by the address of its tree, and clears the managers before
    // Unload empties what they were given.
    Deactivate();
    Unload();
}

void GFn_CollisionMesh::HandleCustomTag(const GCustomTag& tag)
{
    if (!tag.readFrom)
        return;
    ByteReader& in = *tag.readFrom;

    // A second tag replaces the first one's contents instead of adding to them.
    Unload();
    // The number after the tree tells whether rooms follow. Zero is a valid mesh without rooms or
    // portals.
    if (Tree().Read(in) && in.I32() != 0)
        ReadRooms(in);
    // A read that failed part of the way leaves an empty mesh, never names without their portals.
    if (in.Ok())
        LookUpRooms();
    else
        Unload();
}

void GFn_CollisionMesh::Activate()
{
    // An incomplete tree leaves the present world and every mesh's active field as they are.
    if (!Tree().IsComplete())
        return;
    // The fields are written without marking the attributes as changed, so this does not make the
    // other meshes run Deactivate in their next update.
    for (auto& pool : g_collisionMeshes) {
        for (GCollisionMesh& mesh : pool)
            mesh.active = &mesh == &Data();
    }

    // The ids come from the portal manager, so those looked up at loading are asked for again
    // before the tree is handed over.
    LookUpRooms();
    Tree().source = &Object();
    IMidLayer::connectToCollisionMan().SetCollisionData(&Tree());
    IMidLayer::connectToPortalMan().setPortal({});
    IMidLayer::connectToPortalMan().setPortal(Data().portals);
}

int32_t GFn_CollisionMesh::AddRoomName(std::string_view name)
{
    GSceneName upper{};
    String::Copy(upper, name);
    String::ToUpper(upper.data());

    auto& names = Data().roomNames;
    // The id is added only if the name was, which keeps both lists in step. "Hall" and "HALL"
    // share one entry. If the list cannot grow, the search below finds nothing and the result is
    // negative.
    if (names.IndexOf(upper) < 0 && names.Append(upper))
        Tree().roomIDs.Append(IMidLayer::connectToPortalMan().getRoomID(upper.data()));
    return names.IndexOf(upper);
}

const char* GFn_CollisionMesh::GetRoomName(int32_t index) const
{
    const auto& names = Data().roomNames;
    return names.IsInUse(index) ? names.GetAt(index)->data() : nullptr;
}

// Another mesh may have taken over earlier in this frame, so "cmAct" does not tell whose the world is.
void GFn_CollisionMesh::Deactivate() const
{
    if (gBSPCollision.GetTree() != &Tree())
        return;
    IMidLayer::connectToCollisionMan().SetCollisionData(nullptr);
    IMidLayer::connectToPortalMan().setPortal({});
}

void GFn_CollisionMesh::Unload() const
{
    GCollisionMesh& mesh = Data();
    // The scene manager has to let go of the portals while they still exist, as the next line
    // frees them.
    gSceneMan.forgetPortals(mesh.portals);
    mesh.portals = {};
    mesh.roomNames.Destroy();
    Tree().clear();
}

// The order in the stream is the room names, one value for each room, and then the portals.
void GFn_CollisionMesh::ReadRooms(ByteReader& in) const
{
    GCollisionMesh& mesh = Data();
    const int32_t roomCount = in.Count(sizeof(GSceneName) + kRoomValueSize);
    for (int32_t room = 0; room < roomCount; ++room) {
        GSceneName name{};
        ReadName(in, name);
        // A name that cannot be stored fails the read, since leaving it out would shift the index
        // of each room after it.
        in.Require(mesh.roomNames.Append(name), "the contents do not fit in memory");
    }
    // The values are passed over to reach the portal count: 3 rooms skip 12 bytes.
    in.Skip(roomCount * kRoomValueSize);

    const int32_t portalCount = in.Count(kPortalSize);
    AllocateRecords(in, mesh.portals, g_App->GetMainHeap(), portalCount);
    for (IPortal& portal : mesh.portals)
        ReadPortal(in, portal);
}

void GFn_CollisionMesh::LookUpRooms() const
{
    // Loading and activating both come through here, so without this the ids would pile up and no
    // longer match the names by index.
    Tree().roomIDs.Clear();
    for (const GSceneName& name : Data().roomNames)
        Tree().roomIDs.Append(IMidLayer::connectToPortalMan().getRoomID(name.data()));
}
