#pragma once

// The custom blocks of the CollisionMesh and the PathGroup set.

#include "disc/formats/ByteWriter.h"
#include "disc/formats/geometry/BspBuilder.h"

#include <string>

namespace disc {

class Mesh;

/// The solid part of a scene. Solids may touch but not overlap. Room names are in upper case, and are those of the
/// scene's own file.
///
///     CollisionWorld world;
///     world.AddBox({-50, -1, -50}, {50, 0, 0}, "HALL").AddBox({-50, -1, 0}, {50, 0, 50}, "YARD");
///     world.AddDoorway({{{-2, 0, 0}, {2, 0, 0}, {2, 6, 0}, {-2, 6, 0}}}, "YARD", "HALL");
///     scene.Add("world").With("CollisionMesh", {{"cmAct", true}}).CustomBlock("CollisionMesh", world.Write());
class CollisionWorld {
public:
    /// Counter-clockwise as seen from the room that has the portal.
    using Opening = std::array<Vector3, 4>;

    /// Whatever stands above one of these faces is in its room. What a face's `kind` means is up to the game.
    CollisionWorld& Add(const Triangle& triangle, const std::string& room = {}, int32_t kind = 0);
    CollisionWorld& Add(const Mesh& mesh, const std::string& room = {}, int32_t kind = 0);
    CollisionWorld& AddBox(const Vector3& min, const Vector3& max, const std::string& room = {}, int32_t kind = 0);

    /// Lets `room` see into `target`; a doorway adds the way back too.
    CollisionWorld& AddPortal(const Opening& corners, const std::string& room, const std::string& target);
    CollisionWorld& AddDoorway(const Opening& corners, const std::string& room, const std::string& target);

    const std::vector<Triangle>& Triangles() const { return m_triangles; }

    Bytes Write() const;

private:
    struct Surface {
        int32_t room;
        int32_t kind;
    };

    struct Portal {
        Opening corners;
        std::string room;
        std::string target;
    };

    int32_t RoomIndex(const std::string& name);
    void WriteTree(ByteWriter& out) const;
    static void WritePortal(ByteWriter& out, const Portal& portal);

    std::vector<Triangle> m_triangles;
    std::vector<Surface> m_surfaces;  ///< One for each triangle.
    std::vector<std::string> m_rooms;
    std::vector<Portal> m_portals;
};

struct Waypoint {
    std::string name;
    Vector3 position{};
    std::vector<int32_t> links = {};  ///< To at most eight waypoints of the group, by index.
    int32_t value = 0;
};

Bytes WritePathGroup(const std::vector<Waypoint>& waypoints);

}  // namespace disc
