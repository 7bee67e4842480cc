/*
 * Checks ray and sweep queries against a collision world built from triangles. Two tests compare
 * thousands of random queries with a plain search of all faces, and leave out those where rounding
 * would decide. The others use a box or a flat floor, where the distances can be worked out by
 * hand. A query writes its distance into the ray and the surface it met into `plane`, which the
 * tests of a fixture share between their queries.
 */
#include "engine/services/collision/GBSPCollision.h"

#include "disc/formats/geometry/Mesh.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestRooms.h"
#include "tests/support/engine/TestScene.h"

#include <cmath>
#include <random>

namespace {

using disc::CollisionWorld;
using disc::Mesh;
using disc::Triangle;

// Points at the top of the floors and boxes below.
constexpr Vector3 kDown{0, -1, 0};

class BspWorld : public testing::Test {
protected:
    void Load(const CollisionWorld& world)
    {
        disc::scene::Scene scene("World_Test");
        AddCollisionMesh(scene, world);
        game.Load(scene);
        game.Step();
    }

    float Between(float low, float high) { return low + (high - low) * static_cast<float>(random() % 100'000) / 1e5f; }
    // Values in braces are drawn from left to right, so the seed fixes which coordinate gets which
    // number.
    Vector3 Within(float reach) { return {Between(-reach, reach), Between(-reach, reach), Between(-reach, reach)}; }
    Vector3 AnyDirection() { return Within(1).Normalized(); }

    TestScene game;
    const ICollisionMan& collision = IMidLayer::connectToCollisionMan();
    Vector plane{};
    // Each test gets a new fixture and so starts from this seed, which makes a failing trial
    // number repeatable.
    std::mt19937 random{11};
};

Vector3 NormalOf(const Triangle& t)
{
    // The order of the corners decides which way the face looks.
    return Cross(t[1] - t[0], t[2] - t[0]).Normalized();
}

struct PlainHit {
    float distance = INFINITY;
    int32_t triangle = -1;
    bool isClose = false;  ///< The ray grazes a face or an edge, so that rounding decides.
};

/// Tries every face: where the ray meets its plane, and whether that is inside its three edges.
PlainHit SearchAll(const std::vector<Triangle>& triangles, const Ray& ray)
{
    PlainHit best;
    for (int32_t index = 0; index < std::ssize(triangles); ++index) {
        const Triangle& t = triangles[index];
        const Vector3 normal = NormalOf(t);
        const float slope = Dot(normal, ray.direction);
        // A ray along the plane divides by zero here. The next test drops it, because its slope is
        // not negative. Faces seen from behind go the same way.
        const float distance = Dot(normal, t[0] - ray.origin) / slope;
        if (slope >= 0 || distance < 0 || distance > ray.length + 0.01f)
            continue;

        // How far the hit is inside its limits: the end of the ray and the three edges. The
        // smallest counts, and a negative one is a miss. A hit at 9.995 on a ray of length 10 has
        // at most 0.005, so it is too close to judge.
        float margin = ray.length - distance;
        for (int edge = 0; edge < 3; ++edge) {
            const Vector3 inwards = Cross(normal, t[(edge + 1) % 3] - t[edge]).Normalized();
            margin = std::min(margin, Dot(inwards, ray.PointAt(distance) - t[edge]));
        }
        // Collected over all faces, not just the nearest, since a doubtful face anywhere along the
        // ray can change which one is hit.
        best.isClose |= margin > -0.01f && (margin < 0.01f || slope > -0.02f);
        if (margin > 0 && distance < best.distance)
            best = {distance, index, best.isClose};
    }
    return best;
}

TEST_F(BspWorld, RaysAgreeWithASearchOfAllFaces)
{
    // Hills, with a crowd of tilted blocks and balls above them. Each face's kind is its own index.
    CollisionWorld shapes;
    shapes.Add(Mesh::Grid(10, 10, [&](int column, int row) {
        return disc::Vertex{.position = {40.0f * column - 200, Between(-45, -30), 40.0f * row - 200}, .bones = {}};
    }));
    for (int cell = 0; cell < 16; ++cell) {
        Mesh solid = cell % 4 ? Mesh::Box({Between(4, 16), Between(4, 16), Between(4, 16)}) : Mesh::Sphere(10, 6);
        const int row = cell / 4;
        shapes.Add(solid.Turn(AnyDirection(), Between(0, 90)).Move({30.0f * (cell % 4) - 45, 0, 30.0f * row - 45}));
    }
    CollisionWorld world;
    for (int32_t index = 0; const Triangle& triangle : shapes.Triangles())
        world.Add(triangle, {}, index++);
    Load(world);

    int hits = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const Vector3 origin = Within(60);
        // Starts lie on two levels, both above the hills, whose tops reach -30 at most.
        const Vector3 start{origin.x, origin.y < 0 ? -20.0f : 20.0f, origin.z};
        Ray ray = Ray::From(start, AnyDirection(), Between(1, 130));
        const PlainHit expected = SearchAll(world.Triangles(), ray);
        if (expected.isClose)
            continue;

        ICOL_FACE_INFO face;
        ASSERT_EQ(collision.RayCollided(ray, plane, &face), expected.triangle >= 0) << trial;
        if (expected.triangle < 0)
            continue;
        ++hits;
        ASSERT_NEAR(ray.resultDistance, expected.distance, 0.01f) << trial;
        ASSERT_EQ(face.kind, expected.triangle) << trial;
        ASSERT_GT(Dot(plane, NormalOf(world.Triangles()[face.kind])), 0.9999f) << trial;
    }
    // Makes sure that enough trials got past the skips for the comparison to mean something.
    EXPECT_GT(hits, 800);
}

// Inside a convex hall a shape can meet only faces, never edges, so pushing the planes out is exact.
TEST_F(BspWorld, SweepsInAConvexHallAgreeWithASearchOfAllFaces)
{
    const CollisionWorld ball = CollisionWorld().Add(Mesh::Sphere(60, 10).Turn({0.6f, 0, 0.8f}, 20));
    CollisionWorld hall;
    for (const auto& [a, b, c] : ball.Triangles())
        hall.Add(Triangle{c, b, a});
    Load(hall);

    int hits = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const bool isBox = trial % 2;
        const Vector3 size{Between(0.1f, 8), Between(0.1f, 8), Between(0.1f, 8)};
        const Vector3 x = AnyDirection();
        const Vector3 y = Cross(x, AnyDirection()).Normalized();
        // Only the three axes matter here. They are of length 1 and square to each other, and the
        // position comes from the ray.
        const Matrix4 box{{{x, 0}, {y, 0}, {Cross(x, y), 0}, {0, 0, 0, 1}}};
        // A centre is at most 34.6 from the middle and a box reaches 13.9 at most, so each shape
        // starts inside the hall's radius of 60.
        Ray ray = Ray::From(Within(20), AnyDirection(), Between(1, 100));

        float expected = INFINITY;
        Vector3 normal{};
        for (const Triangle& triangle : hall.Triangles()) {
            const Vector3 n = NormalOf(triangle);
            // How far the shape extends towards the face: the radius of a ball, or the half sizes
            // of a box weighted by how far each axis points along the normal. Half sizes (1, 2, 3)
            // and a normal of (0.6, 0.8, 0) in the box's axes give 0.6 + 1.6 = 2.2.
            float reach = isBox ? 0 : size.x;
            for (int axis = 0; isBox && axis < 3; ++axis)
                reach += size[axis] * std::abs(Dot(n, box[axis]));
            // A centre 50 above the plane with a reach of 5, closing in by 0.5 a unit, touches
            // after (50 - 5) / 0.5 = 90. The nearest such plane is the one that is hit, since the
            // hall is convex.
            const float distance = (Dot(n, ray.origin - triangle[0]) - reach) / -Dot(n, ray.direction);
            if (Dot(n, ray.direction) < 0 && distance < expected) {
                expected = distance;
                normal = n;
            }
        }
        // A sweep does not follow a direction across a plane that it almost runs along.
        const Vector3 d = ray.direction;
        if (std::min({std::abs(d.x), std::abs(d.y), std::abs(d.z)}) < 0.01f || std::abs(expected - ray.length) < 0.2f)
            continue;

        const bool hit = isBox ? collision.CubeSweepCollided(ray, box, size, plane)
                               : collision.SphereSweepCollided(size.x, ray, plane);
        ASSERT_EQ(hit, expected < ray.length) << trial;
        if (!hit)
            continue;
        ++hits;
        // A box that is within a degree of square to a face counts as square to it.
        ASSERT_NEAR(ray.resultDistance, expected, isBox ? 0.2f : 0.01f) << trial;
        ASSERT_GT(Dot(plane, normal), isBox ? 0.7f : 0.9999f) << trial;
    }
    EXPECT_GT(hits, 1500);
}

// Walking the side that is left with the plane left as its entry plane would report the far face from half the sides.
TEST_F(BspWorld, ASweepReportsTheFaceThatItEntersFromEverySide)
{
    Load(CollisionWorld().AddBox({-1, -1, -1}, {1, 1, 1}));
    for (const Vector3& axis : {Vector3::XAXIS, Vector3::YAXIS, Vector3::ZAXIS}) {
        for (const Vector3& side : {axis, -axis}) {
            Ray through = Ray::From(side * 10, -side, 20);
            ASSERT_TRUE(collision.SphereSweepCollided(2, through, plane));
            // The ball's centre stops at 1 + 2 = 3 from the middle, and 10 - 3 = 7.
            EXPECT_EQ(through.resultDistance, 7);
            // The plane is the box's own face, at 1 from the middle, without the ball's radius
            // added.
            EXPECT_EQ(plane, Vector(side, -1));
        }
    }
}

TEST_F(BspWorld, ACylinderReachesByItsHeightAlongItsAxisAndByItsRadiusAcrossIt)
{
    Load(FlatFloor());
    const struct {
        Vector3 axis;
        float distance;
    } cases[] = {{{0, 1, 0}, 7}, {{1, 0, 0}, 9}, {{0.8f, -0.6f, 0}, 10 - (3 * 0.6f + 0.4f)}};
    for (const auto& c : cases) {
        Ray ray = Ray::From({0, 10, 0}, kDown, 20);
        ASSERT_TRUE(collision.CylinderSweepCollided(c.axis, 1, 3, ray, plane));
        EXPECT_FLOAT_EQ(ray.resultDistance, c.distance);
    }
}

TEST_F(BspWorld, StartsInsideAlongAndOnAFace)
{
    Load(FlatFloor());
    const struct {
        const char* what;
        float height, radius, start;
        Vector3 direction;
        float distance;  // 40 for a miss
    } cases[] = {
        {"a ray in the face", 0, 0, 0, {1, 0, 0}, 40},     {"a ray from inside", -5, 0, 0, {1, 0, 0}, 0},
        {"a ray that starts late", 3, 0, 8, kDown, 8},     {"a ray that has left by then", -3, 0, 8, {0, 1, 0}, 40},
        {"a ray that just arrives", 20, 0, 0, kDown, 20},  {"a ray that ends before it starts", 25, 0, 30, kDown, 40},
        {"a ball that scrapes", 1, 2, 3, {1, 0, 0}, 3},    {"a ball that rolls", 2, 2, 0, {1, 0, 0}, 40},
        {"a ball that lifts off", 2, 2, 0, {0, 1, 0}, 40},
    };
    for (const auto& c : cases) {
        Ray ray = Ray::From({7, c.height, 3}, c.direction, 20);
        // The query begins this far along the ray. From a height of 3 going down, a start of 8 is
        // already 5 under the floor, so the hit is at 8 itself.
        ray.startDistance = c.start;
        const bool hit =
            c.radius ? collision.SphereSweepCollided(c.radius, ray, plane) : collision.RayCollided(ray, plane);
        EXPECT_EQ(hit, c.distance != 40) << c.what;
        // A miss leaves 40 here, twice the ray's length.
        EXPECT_EQ(ray.resultDistance, c.distance) << c.what;
        EXPECT_EQ(ray.length, 20) << c.what;
        // A ball's sweep that misses leaves 123 in the plane, and a ray that misses does not. The
        // balls must stay last in the table, because a ray after a missed ball could find the old
        // 123 still there.
        EXPECT_EQ(plane.x == 123, c.radius && !hit) << c.what;
    }
}

TEST_F(BspWorld, ARayThroughAnEdgeHitsTheSolidButMeetsNoFace)
{
    // The top's two triangles meet on a diagonal, which runs through the middle.
    Load(CollisionWorld().AddBox({-10, -1, -10}, {10, 0, 10}, {}, 7));
    const struct {
        Vector3 from;
        int16_t room;  // faces of no room have -1
        int32_t kind;
    } cases[] = {{{0, 5, 0}, 0, 0}, {{3, 5, 1}, -1, 7}, {{-1, 5, -3}, -1, 7}};
    for (const auto& c : cases) {
        Ray ray = Ray::From(c.from, kDown, 20);
        // Starts from values that no case expects, to show that both fields are written even when
        // no face is met.
        ICOL_FACE_INFO face{.room = 9, .kind = 9};
        ASSERT_TRUE(gBSPCollision.RayTest(ray, &plane, &face)) << c.from.x;
        EXPECT_EQ(ray.resultDistance, 5) << c.from.x;
        EXPECT_EQ(plane, Vector(0, 1, 0, 0)) << c.from.x;
        // On the diagonal the distance and the plane are right, but the face comes back as zeros.
        EXPECT_EQ(face.kind, c.kind) << c.from.x;
        EXPECT_EQ(face.room, c.room) << c.from.x;
    }
}

TEST_F(BspWorld, DegenerateQueriesEnd)
{
    Load(FlatFloor().AddBox({-1, 0, -1}, {1, 2, 1}));
    for (const float odd : {0.0f, -1.0f, NAN, INFINITY}) {
        const Vector3 all{odd, odd, odd};
        // The odd value goes in turn into the origin, the direction and the length. Nothing is
        // expected of the answers, only that each call returns.
        for (Ray ray : {Ray::From(all, kDown, 5), Ray::From({0, 3, 0}, all, 5), Ray::From({0, 3, 0}, kDown, odd)}) {
            ICOL_FACE_INFO face;
            collision.RayCollided(ray, plane, &face);
            collision.SphereSweepCollided(odd, ray, plane);
            collision.CylinderSweepCollided(all, odd, odd, ray, plane);
            collision.CubeSweepCollided(ray, Matrix4::MZERO, all, plane);
        }
    }

    // A ball that does not move and is already 1 deep in the floor. It has no direction to take a
    // normal from, but the plane must still have one of length 1.
    Ray still = Ray::From({20, 1, 0}, Vector3::ZERO, 0);
    ASSERT_TRUE(collision.SphereSweepCollided(2, still, plane));
    EXPECT_NEAR(plane.Length(), 1, 1e-6f);
}

}  // namespace
