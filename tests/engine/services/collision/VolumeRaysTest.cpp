/*
 * Casts rays at box volumes above a flat collision world and compares the answers with hand-worked
 * cases, with a search of all boxes and with the behaviour of an aim marker. Blocks are added to
 * the scene first, Start then loads and steps it, and Cast leaves the ray, the normal and the hit
 * object in the fixture for the checks. Cast returns 0 for nothing, 1 for the world and 2 for a
 * volume.
 */
#include "engine/core/transform/GTransform.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestRooms.h"
#include "tests/support/engine/TestWorld.h"

#include <cmath>
#include <random>

namespace {

using disc::scene::Scene;

class VolumeRays : public testing::Test {
protected:
    VolumeRays() { AddCollisionMesh(scene, disc::CollisionWorld().AddBox({-400, -50, -400}, {400, 0, 400}, {}, 5)); }

    disc::scene::Object& AddBlock(const std::string& name, const Vector3& centre, const Vector3& size = {2, 2, 2})
    {
        auto& block =
            scene.Add(name).At(centre.x, centre.y, centre.z).Set({{"sx", size.x}, {"sy", size.y}, {"sz", size.z}});
        return block.With("Volume", {{"vType", GVolumeShape::Box}, {"vColl", true}});
    }

    void Start()
    {
        game.Load(scene);
        game.Step();
    }

    int32_t Cast(const Ray& cast, std::span<GObject* const> exclude = {})
    {
        // Kept in the fixture because the call writes the distance, and for a volume the shortened
        // length, back into the ray.
        ray = cast;
        return IMidLayer::connectToCollisionMan().RayCollided(ray, out, &face, nullptr, &object, exclude);
    }

    TestWorld game{ArenaScenes()};
    Scene scene{"World_ARENA"};

    Ray ray;
    Vector out{};
    ICOL_FACE_INFO face;
    GObject* object = nullptr;
};

TEST_F(VolumeRays, HitOnlyActiveBoxesThatCollideAndStandBeforeTheWorld)
{
    AddBlock("box", {0, 5, 3});
    AddBlock("ball", {10, 5, 3}).Set("vType", GVolumeShape::Sphere);
    AddBlock("ghost", {20, 5, 3}).Set({{"vColl", false}, {"vPircer", true}});
    AddBlock("asleep", {30, 5, 3});
    AddBlock("buried", {40, -5, 3});
    Start();
    game.Obj("asleep").SetAttrib("objActv", 0);
    const auto downAt = [](float x, float y = 10) { return Ray::From({x, y, 3}, {0, -1, 0}, 30); };

    EXPECT_EQ(Cast(downAt(0)), 2);
    // The box's top is at y = 6, so a ray from y = 10 meets it after 4, and its length is cut from
    // 30 to 4.
    EXPECT_EQ(std::tuple(object, ray.resultDistance, ray.length, face.kind), std::tuple(&game.Obj("box"), 4, 4, 5));
    EXPECT_EQ(out, Vector(0, 1, 0, 0));

    // This ray starts inside the box, which spans y = 4 to 6.
    EXPECT_EQ(Cast(downAt(0, 5.5f)), 2);
    EXPECT_EQ(ray.resultDistance, 0);

    // Just past the box's side, then over the sphere, the block that does not collide, the
    // inactive one and the one under the floor. The world is hit instead, and the length stays 30.
    for (const float x : {1.01f, 10.0f, 20.0f, 30.0f, 40.0f}) {
        EXPECT_EQ(Cast(downAt(x)), 1) << x;
        EXPECT_EQ(std::tuple(object, ray.resultDistance, ray.length), std::tuple(nullptr, 10, 30)) << x;
    }
    EXPECT_EQ(Cast(downAt(0), std::array{&game.Obj("box")}), 1);

    game.Obj("world").SetAttrib("cmAct", 0);
    game.Step();
    // Without the world's mesh not even the box is hit.
    EXPECT_EQ(Cast(downAt(0)), 0);
}

/// Tries each of the six faces of a box.
float DistanceTo(GObject& box, const Ray& ray)
{
    const Matrix4 pose = GFn_Transform(box).GetOrientation_Final();
    const Vector3 half = GFn_Transform(box).GetScale() * 0.5f;
    const auto holds = [&](const Vector3& point, int except) {
        // The axis given as except is left out: the point was worked out to lie on that face, and
        // rounding could put it just outside. With -1 all three count.
        bool inside = true;
        for (const int axis : {0, 1, 2})
            inside &= axis == except || std::abs(Dot(point - pose.Position(), pose[axis])) <= half[axis];
        return inside;
    };

    float nearest = holds(ray.origin, -1) ? 0 : INFINITY;
    for (const int axis : {0, 1, 2}) {
        for (const float side : {-half[axis], half[axis]}) {
            // For the top of a box at y = 5 with half height 1, seen from y = 10 looking down,
            // this is (1 - 5) / -1 = 4. A ray parallel to the face divides by zero, and the
            // infinity or NaN fails the range check below.
            const float distance =
                (side + Dot(pose.Position() - ray.origin, pose[axis])) / Dot(ray.direction, pose[axis]);
            if (distance >= 0 && distance <= ray.length && holds(ray.PointAt(distance), axis))
                nearest = std::min(nearest, distance);
        }
    }
    return nearest;
}

TEST_F(VolumeRays, ThroughTheOctreeAgreeWithASearchOfAllBoxes)
{
    std::mt19937 random(5);
    const auto any = [&random](float low, float high) { return low + (high - low) * (random() % 100'000) / 1e5f; };
    // A block's half diagonal is under 52, so from y = 100 up both blocks and rays stay clear of
    // the floor, and a hit means a block.
    const auto anywhere = [&any] { return Vector3{any(-400, 400), any(100, 160), any(-400, 400)}; };

    std::vector<std::string> names;
    for (int index = 0; index < 60; ++index) {
        names.push_back("block" + std::to_string(index));
        const Vector3 centre = anywhere();
        AddBlock(names.back(), centre, {any(10, 60), any(10, 60), any(10, 60)})
            .Set({{"rx", any(0, 90)}, {"ry", any(0, 90)}});
    }
    Start();

    int hits = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const Vector3 from = anywhere();
        const Vector3 way = anywhere() - from;
        const Ray cast = Ray::From(from, way.Normalized(), std::min(way.Length(), 300.0f));
        float expected = INFINITY;
        for (const std::string& name : names)
            expected = std::min(expected, DistanceTo(game.Obj(name), cast));

        ASSERT_EQ(Cast(cast) > 0, std::isfinite(expected)) << trial;
        if (object) {
            ++hits;
            ASSERT_NEAR(ray.resultDistance, expected, 0.02f) << trial;
            // Both sides come from DistanceTo and can be compared exactly; the engine's own
            // distance needs the tolerance.
            ASSERT_EQ(DistanceTo(*object, cast), expected) << trial;
        }
    }
    EXPECT_GT(hits, 1000);
}

TEST_F(VolumeRays, AnAimMarkerMovesOutToWhatIsAimedAtAndTurnsRedOverADestructible)
{
    AddBlock("target", {0, 5, 21}).With("Destructible");
    auto& marker = scene.Add("gun").At(0, 5, 0).Add("marker").At(0, 0, 0);
    marker.Quad(-1, -1, 2, 2, {{"shpSTC", true}});
    Start();

    // The order matters, as one marker goes through all cases. Level, the block's near face is 20
    // away. Turned up, the ray finds nothing and the marker keeps its distance and colour. Turned
    // down by 30 degrees, it meets the floor, 5 below, at 5 / sin 30 = 10.
    const struct {
        float pitch, distance;
        Color color;
    } cases[] = {{0, 20, Color::Red}, {-30, 20, Color::Red}, {30, 10, Color::White}};
    for (const auto& c : cases) {
        game.Obj("gun").SetAttrib("rx", c.pitch);
        game.Step(TestEngine::kFrame, 90);
        EXPECT_NEAR(game.Float("marker", "tz"), c.distance, 0.01f) << c.pitch;
        EXPECT_EQ(static_cast<uint32_t>(game.Int("marker", "shpclr")), c.color.Packed()) << c.pitch;
    }
}

}  // namespace
