/*
 * Gathers the triangles, rooms and portals of a scene and lays them out as one binary block; a
 * separate function does the same for a group of waypoints. All ways of adding solids end in the
 * overload for one triangle, which keeps m_triangles and m_surfaces in step, so that one index
 * serves both. Write builds the tree from what has been added by then and puts the rooms and
 * portals after it. It changes no member, so more can be added and written again.
 */
#include "disc/formats/geometry/CollisionWriter.h"

#include "disc/formats/Require.h"
#include "disc/formats/WriteFields.h"
#include "disc/formats/geometry/Mesh.h"

#include <algorithm>

namespace disc {

namespace {

constexpr size_t kRoomNameSize = 32;
constexpr size_t kWaypointNameSize = 16;
constexpr size_t kMaxLinks = 8;

// The offset makes Dot(normal, x) + offset zero on the plane and positive on the side the normal
// points to. The point (0, 2, 0) with the normal (0, 1, 0) gives -2.
void WritePlaneThrough(ByteWriter& out, const Vector3& point, const Vector3& normal)
{
    WriteVector3(out, normal).F32(-Dot(normal, point));
}

}  // namespace

CollisionWorld& CollisionWorld::Add(const Triangle& triangle, const std::string& room, int32_t kind)
{
    m_surfaces.push_back({RoomIndex(room), kind});
    m_triangles.push_back(triangle);
    return *this;
}

CollisionWorld& CollisionWorld::Add(const Mesh& mesh, const std::string& room, int32_t kind)
{
    const auto point = [&mesh](size_t index) { return mesh.Vertices()[mesh.Strip()[index]].position; };
    for (size_t first = 0; first + 2 < mesh.Strip().size(); ++first) {
        const size_t odd = first % 2;  // every other triangle of a strip runs the other way round
        // Swapping the first two corners undoes the flip: first = 1 takes the strip's places 2, 1,
        // 3, while first = 0 takes 0, 1, 2.
        const Triangle triangle{point(first + odd), point(first + 1 - odd), point(first + 2)};
        // Drops the triangles without area through which Mesh::Join links its strips.
        if (HasArea(triangle))
            Add(triangle, room, kind);
    }
    return *this;
}

CollisionWorld& CollisionWorld::AddBox(const Vector3& min, const Vector3& max, const std::string& room, int32_t kind)
{
    // The box starts out centred on the origin. From (-50, -1, -50) to (50, 0, 0) its size is
    // (100, 1, 50) and it moves to (0, -0.5, -25). Each axis of min has to be below that of max,
    // or the scaling could mirror the faces.
    return Add(Mesh::Box(max - min).Move((min + max) * 0.5f), room, kind);
}

CollisionWorld& CollisionWorld::AddPortal(const Opening& corners, const std::string& room, const std::string& target)
{
    m_portals.push_back({corners, room, target});
    return *this;
}

CollisionWorld& CollisionWorld::AddDoorway(const Opening& corners, const std::string& room, const std::string& target)
{
    // The way back has its corners reversed, as each portal is counter-clockwise from its own
    // room.
    return AddPortal(corners, room, target).AddPortal({corners[3], corners[2], corners[1], corners[0]}, target, room);
}

Bytes CollisionWorld::Write() const
{
    ByteWriter out;
    WriteTree(out);

    // A portal alone is enough to bring in this section. With neither rooms nor portals, a single
    // 0 ends the block.
    const bool hasRooms = !m_rooms.empty() || !m_portals.empty();
    out.U32(hasRooms);
    if (hasRooms) {
        out.U32(m_rooms.size());
        for (const std::string& room : m_rooms)
            out.FixedString(room, kRoomNameSize);
        out.Zeros(4 * m_rooms.size()).U32(m_portals.size());
        for (const Portal& portal : m_portals)
            WritePortal(out, portal);
    }
    return out.Data();
}

int32_t CollisionWorld::RoomIndex(const std::string& name)
{
    // A face without a room gets -1 and adds no name.
    if (name.empty())
        return -1;
    Require(std::ranges::none_of(name, [](char c) { return c >= 'a' && c <= 'z'; }),
            "the room name " + name + " is not in upper case");
    // For a new name the search ends at the list's size, which is just the place that push_back
    // fills. HALL, YARD, HALL give 0, 1, 0.
    const auto index = static_cast<int32_t>(std::ranges::find(m_rooms, name) - m_rooms.begin());
    if (index == std::ssize(m_rooms))
        m_rooms.push_back(name);
    return index;
}

void CollisionWorld::WriteTree(ByteWriter& out) const
{
    const BspTree tree = BuildBspTree(m_triangles);

    // Nodes and faces are collected side by side but stored one after the other. The running
    // faceCount tells each node where its own faces begin.
    ByteWriter nodes;
    ByteWriter faces;
    int32_t faceCount = 0;
    for (const BspTree::Node& node : tree.nodes) {
        nodes.U32(node.plane).U32(faceCount).U32(node.faces.size()).U32(node.front).U32(node.back);
        nodes.U32(static_cast<int32_t>(node.kind)).Zeros(8);
        for (const auto [triangle, plane] : node.faces) {
            // Triangles share no vertices, so triangle 5 has the vertices 15, 16 and 17. This
            // holds only because the vertices of every triangle are written below, even of those
            // the tree leaves out.
            faces.U32(3 * triangle).U32(3 * triangle + 1).U32(3 * triangle + 2).U32(plane);
            faces.U16(m_surfaces[triangle].room).Zeros(2).U32(m_surfaces[triangle].kind).Zeros(4);
            ++faceCount;
        }
    }

    out.U32(tree.nodes.size()).U32(tree.planes.size()).U32(faceCount).U32(3 * m_triangles.size());
    out.Raw(nodes.Data()).Raw(faces.Data());
    for (const Triangle& triangle : m_triangles) {
        for (const Vector3& vertex : triangle)
            WriteVector3(out, vertex);
    }
    for (const Vector& plane : tree.planes)
        WriteVector(out, plane);
}

void CollisionWorld::WritePortal(ByteWriter& out, const Portal& portal)
{
    const Opening& corners = portal.corners;
    // The first three corners must not lie on one line. The normal points into the portal's own
    // room.
    const Vector3 normal = Cross(corners[1] - corners[0], corners[2] - corners[0]).Normalized();
    for (const Vector3& corner : corners)
        WriteVector3(out, corner).F32(1.0f);
    WritePlaneThrough(out, corners[0], normal);
    for (size_t side = 0; side < corners.size(); ++side) {
        const Vector3 edge = corners[(side + 1) % corners.size()] - corners[side];
        // Points away from the opening: for a bottom edge along +x and a normal of +z it is -y. A
        // point within the opening is thus on the negative side of all four planes.
        WritePlaneThrough(out, corners[side], Cross(edge, normal).Normalized());
    }
    out.FixedString(portal.room, kRoomNameSize).FixedString(portal.target, kRoomNameSize).Zeros(12);
}

Bytes WritePathGroup(const std::vector<Waypoint>& waypoints)
{
    ByteWriter out;
    out.U32(waypoints.size());
    for (const Waypoint& waypoint : waypoints)
        WriteVector3(out.FixedString(waypoint.name, kWaypointNameSize).U32(waypoint.value), waypoint.position);
    // The links vary in number, so they follow all the fixed-size records, in the same order.
    for (const Waypoint& waypoint : waypoints) {
        Require(waypoint.links.size() <= kMaxLinks, "the waypoint " + waypoint.name + " has too many links");
        out.U32(waypoint.links.size());
        for (const int32_t target : waypoint.links)
            out.U32(target);
    }
    return out.Data();
}

}  // namespace disc
