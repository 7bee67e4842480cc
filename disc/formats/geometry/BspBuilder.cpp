/*
 * Turns triangles into a tree of splitting planes with solid leaves behind the surface. Triangles
 * become polygons on shared planes; each branch chooses a plane, divides its polygons by it and
 * goes on with both halves until one holds no surface. Polygons lying in a chosen plane are passed
 * down as walls, which end up as the faces of the solid leaves. Planes and nodes refer to each
 * other by index within the one tree that a Builder fills and then gives away, so a Builder serves
 * for a single build.
 */
#include "disc/formats/geometry/BspBuilder.h"

#include "platform/util/math/Math3D.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace disc {

namespace {

constexpr float kThickness = 1e-3f;  // of a plane
constexpr float kSameNormal = 1e-5f;

constexpr size_t kFaceCandidates = 16;
constexpr int kCostOfSplit = 4;  // against one polygon of imbalance

/// A convex piece of a triangle.
struct Polygon {
    BspTree::Face face;
    std::vector<Vector3> points;
};
using Polygons = std::vector<Polygon>;

// CostOf counts by these values and unpacks its counts in this order, so the two must change
// together.
enum class Side { Front, Back, Both, On };

struct Halves {
    Polygons front, back, on;
};

class Builder {
public:
    BspTree Build(const std::vector<Triangle>& triangles)
    {
        Polygons surface;
        for (int32_t index = 0; index < std::ssize(triangles); ++index) {
            const auto& [a, b, c] = triangles[index];
            // A triangle without area has no dependable normal. The index still counts it, so
            // faces keep the numbering of the caller's list.
            if (HasArea(triangles[index])) {
                const Vector3 normal = Cross(b - a, c - a).Normalized();
                // The last component is chosen so that points of the plane come to 0: a triangle
                // at height 5 that faces up has -5.
                surface.push_back({{index, AddPlane({normal, -Dot(normal, a)})}, {a, b, c}});
            }
        }
        // Without any surface the tree has no nodes at all, since ChoosePlane needs at least one
        // polygon.
        if (!surface.empty())
            AddBranch(surface, {});
        return std::move(m_tree);
    }

private:
    /// Planes that are all but the same become so, whichever way they face: no slivers are left between them.
    int32_t AddPlane(Vector plane)
    {
        const auto alike = [&plane](const Vector& other) {
            return std::abs(plane.w - other.w) < kThickness && plane.DistanceSquared(other) < kSameNormal * kSameNormal;
        };
        for (int32_t index = 0; index < std::ssize(m_tree.planes); ++index) {
            const Vector& known = m_tree.planes[index];
            if (alike(known))
                return index;
            // A plane that mirrors a known one becomes its exact mirror. The search then goes on,
            // because that mirror may itself be stored further along; `alike` holds the plane by
            // reference and so compares the new one.
            if (const Vector opposite{-known, -known.w}; alike(opposite))
                plane = opposite;
        }
        m_tree.planes.push_back(plane);
        return static_cast<int32_t>(m_tree.planes.size()) - 1;
    }

    // Points within the thickness count as lying on the plane. SideOf and Cut both measure this
    // way, so they agree on which polygons need cutting.
    static float DistanceOf(const Vector3& point, const Vector& plane)
    {
        const float distance = Math3D::PlaneDistance(plane, point);
        return std::abs(distance) < kThickness ? 0.0f : distance;
    }

    /// A polygon that lies in the plane but faces the other way has its solid in front.
    Side SideOf(const Polygon& polygon, const Vector& plane) const
    {
        const Vector& own = m_tree.planes[polygon.face.plane];
        // Compares the planes and not the points, because AddPlane may have given the polygon a
        // plane that is merely close to it, from which distant corners can stray by more than the
        // thickness.
        if (own == plane)
            return Side::On;
        bool front = false;
        bool back = false;
        for (const Vector3& point : polygon.points) {
            const float distance = DistanceOf(point, plane);
            front |= distance > 0.0f;
            back |= distance < 0.0f;
        }
        if (front || back)
            return !back ? Side::Front : !front ? Side::Back : Side::Both;
        return Dot(own, plane) > 0.0f ? Side::On : Side::Front;
    }

    // Walks once around the edges, starting with the one from the last point to the first, and
    // gives each point to the piece on its side. A point on the plane goes to both. The order of
    // the points is kept.
    static void Cut(const Polygon& polygon, const Vector& plane, Halves& halves)
    {
        auto& front = halves.front.emplace_back(Polygon{polygon.face, {}}).points;
        auto& back = halves.back.emplace_back(Polygon{polygon.face, {}}).points;
        Vector3 from = polygon.points.back();
        for (const Vector3& to : polygon.points) {
            const float before = DistanceOf(from, plane);
            const float after = DistanceOf(to, plane);
            // Only an edge whose ends lie strictly on opposite sides gets a new point; an end on
            // the plane makes the product 0 and is shared by the lines below. Distances of 3 and
            // -1 put the new point 3/4 of the way along.
            if (before * after < 0.0f) {
                front.push_back(from + (to - from) * (before / (before - after)));
                // The same point, not one computed again, so that the pieces meet exactly.
                back.push_back(front.back());
            }
            if (after >= 0.0f)
                front.push_back(to);
            if (after <= 0.0f)
                back.push_back(to);
            from = to;
        }
    }

    Halves Divide(const Polygons& polygons, const Vector& plane) const
    {
        Halves halves;
        for (const Polygon& polygon : polygons) {
            const Side side = SideOf(polygon, plane);
            if (side == Side::Both)
                Cut(polygon, plane, halves);
            else
                (side == Side::Front ? halves.front : side == Side::Back ? halves.back : halves.on).push_back(polygon);
        }
        return halves;
    }

    /// None for a plane that holds no face and does not part any two either.
    std::optional<int> CostOf(const Polygons& polygons, const Vector& plane) const
    {
        int counts[4] = {};
        for (const Polygon& polygon : polygons)
            ++counts[static_cast<int>(SideOf(polygon, plane))];
        const auto [front, back, both, on] = counts;
        // Otherwise one half would receive every polygon again, whole or as a piece, and the
        // recursion would come no nearer to its end.
        if (on == 0 && (front == 0 || back == 0))
            return std::nullopt;
        // Lower is better. With 5 in front, 3 behind, 1 cut and 2 on the plane it is 2 + 4 - 2 =
        // 4.
        return std::abs(front - back) + kCostOfSplit * both - on;
    }

    /// The planes of some of the faces; and among many, the three that halve them along the axes, which keep the tree
    /// shallow where no face does.
    std::vector<Vector> CandidatesFor(const Polygons& polygons) const
    {
        std::vector<Vector> planes;
        // The step keeps this to at most 16 planes: 100 polygons give a step of 7 and so 15
        // candidates. The first polygon is always among them, which ChoosePlane relies on.
        for (size_t index = 0; index < polygons.size(); index += 1 + polygons.size() / kFaceCandidates)
            planes.push_back(m_tree.planes[polygons[index].face.plane]);
        if (polygons.size() <= kFaceCandidates)
            return planes;

        for (const Vector3& axis : {Vector3::XAXIS, Vector3::YAXIS, Vector3::ZAXIS}) {
            std::vector<float> places;
            for (const Polygon& polygon : polygons) {
                for (const Vector3& point : polygon.points)
                    places.push_back(Dot(point, axis));
            }
            const auto median = places.begin() + std::ssize(places) / 2;
            // Only the middle element has to be in its place, so a full sort is not needed. A
            // median of 4 along x gives the plane (1, 0, 0, -4).
            std::ranges::nth_element(places, median);
            planes.emplace_back(axis, -*median);
        }
        return planes;
    }

    // The polygons must not be empty. The plane of the first one holds at least that polygon and
    // so always has a cost, which means that some plane is found. Among equal costs the earliest
    // wins.
    Vector ChoosePlane(const Polygons& polygons) const
    {
        Vector best{};
        std::optional<int> least;
        for (const Vector& plane : CandidatesFor(polygons)) {
            if (const auto cost = CostOf(polygons, plane); cost && (!least || *cost < *least)) {
                best = plane;
                least = cost;
            }
        }
        return best;
    }

    int32_t AddNode(BspTree::Node node)
    {
        m_tree.nodes.push_back(std::move(node));
        return static_cast<int32_t>(m_tree.nodes.size()) - 1;
    }

    int32_t AddSolid(const Polygons& walls, int32_t plane)
    {
        BspTree::Node leaf{.kind = BspTree::Kind::Solid, .plane = plane};
        // A leaf keeps the triangle and plane of each wall; the points served only to divide the
        // walls on the way down.
        for (const Polygon& wall : walls)
            leaf.faces.push_back(wall.face);
        return AddNode(std::move(leaf));
    }

    /// `inside` is the surface within the node's space, and `walls` is what earlier planes hold of its boundary.
    int32_t AddBranch(const Polygons& inside, const Polygons& walls)
    {
        const Vector splitter = ChoosePlane(inside);
        const int32_t plane = AddPlane(splitter);
        const Halves halves = Divide(inside, splitter);
        Halves boundary = Divide(walls, splitter);
        // What lies in the splitter bounds the space behind it, so it joins the walls of the back
        // half, under the splitter's index. The as_const gives both pointers the same type, which
        // the list needs because `halves` is const.
        for (const Polygons* held : {&std::as_const(boundary.on), &halves.on}) {
            for (const Polygon& polygon : *held)
                boundary.back.push_back({{polygon.face.triangle, plane}, polygon.points});
        }

        // Added before its children, so that the root is node 0.
        const int32_t index = AddNode({.kind = BspTree::Kind::Split, .plane = plane});
        // A half without surface ends in a leaf. For a closed cube of 12 triangles, each of six
        // splitters holds one side and has nothing in front, and the solid leaf behind the last
        // receives all 12 as walls.
        const int32_t front = halves.front.empty() ? AddNode({}) : AddBranch(halves.front, boundary.front);
        const int32_t back =
            halves.back.empty() ? AddSolid(boundary.back, plane) : AddBranch(halves.back, boundary.back);
        // Looked up again by index, because the recursion may have moved the nodes as the vector
        // grew.
        m_tree.nodes[index].front = front;
        m_tree.nodes[index].back = back;
        return index;
    }

    BspTree m_tree;
};

}  // namespace

bool HasArea(const Triangle& triangle)
{
    const auto& [a, b, c] = triangle;
    const float longestEdge = std::max({(b - a).Length(), (c - b).Length(), (a - c).Length()});
    // The cross product's length is the longest edge times the height over it, so this compares
    // the height with the thickness. An edge of 10 with a height of 0.0005 gives 0.005 against
    // 0.01 and fails; three equal points give 0 against 0 and fail too.
    return Cross(b - a, c - a).Length() > kThickness * longestEdge;
}

BspTree BuildBspTree(const std::vector<Triangle>& triangles)
{
    return Builder().Build(triangles);
}

}  // namespace disc
