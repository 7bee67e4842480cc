/*
 * Checks whether spheres, boxes and cylinders overlap, and for most pairs also the normal and
 * depth by which they part. Tables place one solid at chosen points against a fixed one, and an
 * empty Expected means that no penetration may be found. Turned boxes are drawn at random from
 * fixed seeds instead, and compared with a separate calculation: the gap between nearest points,
 * or the least overlap along the boxes' own axes.
 */
#include "platform/util/math/Math3D.h"
#include "tests/support/MathMatchers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

namespace {

using Expected = std::optional<Penetration>;

// The reference lets a caller pass the intersection test as met: what the test writes to found is
// seen here, whichever argument is evaluated first.
void ExpectPenetration(bool met, const Penetration& found, const Expected& expected)
{
    ASSERT_EQ(met, expected.has_value());
    if (expected) {
        EXPECT_THAT(found.normal, IsAt(expected->normal.x, expected->normal.y, expected->normal.z));
        EXPECT_NEAR(found.depth, expected->depth, 1e-4f);
    }
}

/// At (10, 0, 0), with its X axis along the world's Y and its Y axis along the world's -X.
constexpr Matrix4 kOnItsSide{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {10, 0, 0, 1}}};
// Points are multiplied as rows: the world's (12.5, 0, 0) becomes 12.5 * (0, -1, 0) + (0, 10, 0) =
// (0, -2.5, 0) in the solid's frame.
constexpr Matrix4 kInverse{{{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 10, 0, 1}}};

TEST(Intersections, SpheresMustOverlapAndPartAlongTheirCentres)
{
    // The first centre is 2 away and the radii add up to 3, which leaves a depth of 1. Touching at
    // 3 is no overlap. Equal centres give no direction, so the X axis is taken.
    const struct {
        Vector3 centre;
        Expected expected;
    } cases[] = {
        {{0, 1.2f, 1.6f}, {{{0, 0.6f, 0.8f}, 1}}}, {{3, 0, 0}, {}}, {{0, 0, 0}, {{{1, 0, 0}, 3}}}, {{NAN, 0, 0}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.centre));
        Penetration found;
        ExpectPenetration(Math3D::SphereSphereIntersect(c.centre, 1, Vector3::ZERO, 2, &found), found, c.expected);
    }
}

TEST(Intersections, ASphereLeavesABoxByTheShortestWayFromOutsideAndByTheLowestOffsetFromInside)
{
    // In the world the box reaches 2 along x, 1 along y and 3 along z. Inside, each axis offers the offset to its
    // nearer face (min - p or max - p, the min face on a tie), and the lowest offset wins, along its positive axis.
    const struct {
        // Outside, the depth is the radius less the distance to the box: (10, 1.3, -3.4) is 0.5
        // from (10, 1, -3). Touching counts here, with depth 0. Inside, it is the radius less the
        // offset: 1 - (-3) = 4, or 1 - 0.1 = 0.9.
        Vector3 centre;
        Expected expected;
    } cases[] = {
        {{12.5f, 0, 0}, {{{1, 0, 0}, 0.5f}}},
        {{13, 0, 0}, {{{1, 0, 0}, 0}}},
        {{10, 1.3f, -3.4f}, {{{0, 0.6f, -0.8f}, 0.5f}}},
        {{12.8f, 1.8f, 0}, {}},
        {{8.25f, 0, 0}, {{{0, 0, 1}, 4}}},          // offsets -1, 0.25, -3
        {{10, 0.2f, 2.5f}, {{{-1, 0, 0}, 3}}},      // offsets 0.8, -2, 0.5
        {{10, 0, 0}, {{{0, 0, 1}, 4}}},             // offsets -1, -2, -3
        {{8.5f, 0.5f, 2.9f}, {{{0, 0, 1}, 0.9f}}},  // offsets 0.5, 0.5, 0.1
        {{10, NAN, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.centre));
        Penetration found;
        const bool met =
            Math3D::SphereOBBoxIntersect({-1, -2, -3}, {1, 2, 3}, kOnItsSide, kInverse, c.centre, 1, &found);
        ExpectPenetration(met, found, c.expected);
    }
}

TEST(Intersections, ASphereLeavesACylinderByTheMantleOrACap)
{
    // The cylinder lies along x from 8 to 12, and has a radius of 3.
    const struct {
        Vector3 centre;
        // The result without an output, which compares radius and height separately. With an
        // output the rim counts too: 0.6 outside the mantle, the sphere still reaches sqrt(1 -
        // 0.36) = 0.8 along the axis, so 0.5 beyond the cap gives a depth of 0.3 and 0.9 beyond it
        // a miss.
        bool near;
        Expected expected;
    } cases[] = {
        {{11, 2.1f, 2.8f}, true, {{{0, 0.6f, 0.8f}, 0.5f}}},
        {{10, 0, 0}, true, {{{0, 1, 0}, 4}}},
        {{7.5f, 0, 0}, true, {{{-1, 0, 0}, 0.5f}}},
        {{12.5f, 3.6f, 0}, true, {{{1, 0, 0}, 0.3f}}},
        {{12.9f, 3.6f, 0}, true, {}},  // clear of the rim
        {{13.1f, 0, 0}, false, {}},
        {{10, 0, 4.1f}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.centre));
        const auto test = [&](Penetration* out) {
            return Math3D::SphereCylinderIntersect(3, 4, kOnItsSide, kInverse, c.centre, 1, out);
        };
        Penetration found;
        EXPECT_EQ(test(nullptr), c.near);
        ExpectPenetration(test(&found), found, c.expected);
    }
}

TEST(Intersections, ASphereReachesACylindersCapsUpToTheSumOfHalfTheHeightAndItsRadius)
{
    // Half the height and the radius add up to 1.1f exactly, which is a little more than 0.1f beyond the cap at 1.
    // A sphere just touching it is near; on the axis, its depth below the rim is taken from its radius.
    const struct {
        float y;
        bool near;
        Expected expected;
    } cases[] = {
        {1.1f, true, {}},
        {-1.1f, true, {}},
        {-1.05f, true, {{{0, -1, 0}, 0.05f}}},
        {std::nextafter(-1.1f, -2.0f), false, {}},
        {-1.2f, false, {}},
    };
    // The float next to -1.1f is already refused, so the limit must be inclusive and exact.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        const auto test = [&](Penetration* out) {
            return Math3D::SphereCylinderIntersect(3, 2, Matrix4::MIDENTITY, Matrix4::MIDENTITY, {0, c.y, 0}, 0.1f,
                                                   out);
        };
        Penetration found;
        EXPECT_EQ(test(nullptr), c.near);
        ExpectPenetration(test(&found), found, c.expected);
    }
}

TEST(Intersections, TheMantlesNormalIsNormalisedTwice)
{
    // Once gives 0x1.6a09e6p-1 on both axes; a second time, 0x1.6a09e8p-1.
    Penetration found;
    ASSERT_TRUE(Math3D::SphereCylinderIntersect(3, 4, Matrix4::MIDENTITY, Matrix4::MIDENTITY, {1, 0, 1}, 1, &found));
    // Compared exactly, since a tolerance would hide the second normalisation.
    EXPECT_EQ(found.normal, Vector3(0x1.6a09e8p-1f, 0, 0x1.6a09e8p-1f));
    EXPECT_NEAR(found.depth, 4 - std::sqrt(2.0f), 1e-6f);
}

TEST(Intersections, BoxesPartSidewaysOrUpwardsAndMissEachOtherNearTheCorners)
{
    const struct {
        // The depth is 2 less the distance along the axis. The normal moves the first box away
        // from the second, but along y it points up on both sides. At (1.9, 1.9, 0) the boxes
        // overlap by 0.1 on both axes, yet the squared distance 7.22 exceeds 3 + 3, the sum of the
        // squared half diagonals, and that is a miss.
        Vector3 b;
        Expected expected;
    } cases[] = {
        {{1.5f, 0, 0}, {{{-1, 0, 0}, 0.5f}}},
        {{0, 0, -1.75f}, {{{0, 0, 1}, 0.25f}}},
        {{0, -1.5f, 0}, {{{0, 1, 0}, 0.5f}}},
        {{0, 1.5f, 0}, {{{0, 1, 0}, 0.5f}}},
        {{2.1f, 0, 0}, {}},
        {{1.9f, 1.9f, 0}, {}},
    };
    const Vector3 half(1, 1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.b));
        Penetration found;
        const bool met = Math3D::OBBoxOBBoxIntersect(-half, half, Matrix4::MIDENTITY, -half, half,
                                                     Matrix4::Translation(c.b), &found);
        ExpectPenetration(met, found, c.expected);
    }
}

struct Box {
    /// The point of the box that is nearest to `point`.
    Vector3 Nearest(const Vector3& point) const
    {
        // Goes from the centre along each axis as far as the half size allows, which needs
        // perpendicular unit axes.
        Vector3 nearest = placement.Position();
        for (int axis = 0; axis < 3; ++axis) {
            const float along = Dot(point - placement.Position(), placement[axis]);
            nearest += std::clamp(along, -half[axis], half[axis]) * placement.Axis(axis);
        }
        return nearest;
    }

    Vector3 half;
    Matrix4 placement;
};

// Going back and forth between the nearest points of two convex solids closes in on the gap between them.
TEST(Intersections, TurnedBoxesMeetExactlyWhenThereIsNoGapBetweenThem)
{
    std::mt19937 random(11);
    const auto draw = [&](float low, float high) {
        std::uniform_real_distribution<float> range(low, high);
        return Vector3{range(random), range(random), range(random)};
    };
    const auto drawBox = [&] {
        // One random vector and two cross products give a frame of perpendicular unit axes.
        const Vector3 x = draw(-1, 1).Normalized();
        const Vector3 y = Cross(x, draw(-1, 1)).Normalized();
        return Box{draw(0.1f, 2), {{{x, 0}, {y, 0}, {Cross(x, y), 0}, {draw(-1.5f, 1.5f), 1}}}};
    };

    int counts[2] = {};
    for (int round = 0; round < 3000; ++round) {
        const Box a = drawBox();
        Box b = drawBox();
        // In every fourth round b takes the axes of a but keeps its position, so that parallel
        // boxes are tested too, where cross products of axes vanish.
        if (round % 4 == 0)
            std::copy_n(a.placement.rows, 3, b.placement.rows);
        Vector3 inA = a.placement.Position();
        for (int step = 0; step < 200; ++step)
            inA = a.Nearest(b.Nearest(inA));
        const float gap = (b.Nearest(inA) - inA).Length();
        const float apart = a.placement.Position().DistanceSquared(b.placement.Position());
        // Between the two limits the search may not have closed in fully. Boxes too far apart by
        // their squared half diagonals are a miss even if they overlap, so the gap cannot judge
        // them.
        if ((gap > 1e-5f && gap < 0.05f) || apart > a.half.LengthSquared() + b.half.LengthSquared())
            continue;

        const bool met = Math3D::OBBoxOBBoxIntersect(-a.half, a.half, a.placement, -b.half, b.half, b.placement);
        ASSERT_EQ(met, gap < 0.05f) << round;
        ++counts[met];
    }
    // Both outcomes must come up often enough for the comparison to mean something.
    EXPECT_GT(std::min(counts[0], counts[1]), 100);
}

// Each box's own axes measure it by its half size, and the other's by its rows seen in the first box's frame.
TEST(Intersections, TurnedBoxesPartAlongTheAxisOfLeastOverlap)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> range(-1, 1);
    const auto draw = [&] { return Vector3{range(random), range(random), range(random)}; };
    const auto drawFrame = [&](const Vector3& position) {
        const Vector3 x = draw().Normalized();
        const Vector3 y = Cross(x, draw()).Normalized();
        return Matrix4{{{x, 0}, {y, 0}, {Cross(x, y), 0}, {position, 1}}};
    };

    int meetings = 0;
    for (int round = 0; round < 200; ++round) {
        const Vector3 halfA(1, 0.5f, 2), halfB(0.75f, 1.5f, 0.25f);
        const Matrix4 a = drawFrame(draw()), b = drawFrame(draw());
        const Vector3 apart = b.Position() - a.Position();
        // R holds the axes of b in the frame of a, one per column, and T the offset between the
        // centres in that frame. The overlap along an axis is the reach of both boxes less the
        // distance of the centres.
        float R[3][3], T[3];
        for (int i = 0; i < 3; ++i) {
            T[i] = Dot(apart, a.Axis(i));
            for (int j = 0; j < 3; ++j)
                R[i][j] = Dot(a.Axis(i), b.Axis(j));
        }
        float least = std::numeric_limits<float>::max();
        for (int i = 0; i < 3; ++i) {
            // The depth is compared exactly, so the order of the additions matters: here the terms
            // of b are summed before halfA is added, and below the half size of b comes last.
            const float radius =
                halfA[i] + (halfB[0] * std::abs(R[i][0]) + halfB[1] * std::abs(R[i][1]) + halfB[2] * std::abs(R[i][2]));
            least = std::min(least, radius - std::abs(T[i]));
        }
        for (int j = 0; j < 3; ++j) {
            const float radius =
                halfA[0] * std::abs(R[0][j]) + halfA[1] * std::abs(R[1][j]) + halfA[2] * std::abs(R[2][j]) + halfB[j];
            least = std::min(least, radius - std::abs(T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j]));
        }

        Penetration found;
        if (Math3D::OBBoxOBBoxIntersect(-halfA, halfA, a, -halfB, halfB, b, &found)) {
            EXPECT_EQ(found.depth, least) << round;
            ++meetings;
        }
    }
    // Rounds in which the boxes miss check nothing, so enough of them have to meet.
    EXPECT_GT(meetings, 50);
}

TEST(Intersections, CylindersMeetUprightParallelOrAskew)
{
    const Vector3 x = Vector3::XAXIS, y = Vector3::YAXIS;
    // The radii are 1 and the heights 4. Touching counts, as at (2, 4, 0), and the sign of an up
    // axis does not matter. For askew cylinders the results follow the distance between the axis
    // segments: at (3.2, 3.5, 0) it is sqrt(1.2² + 1.5²) = 1.92, under the radii's sum of 2, and
    // at (3.5, 3.5, 0) it is 2.12.
    const struct {
        Vector3 upA, centreB, upB;
        bool expected;
    } cases[] = {
        {y, {2, 4, 0}, -y, true},       {y, {0, 4.1f, 0}, y, false},  {y, {1.5f, 0, 1.5f}, y, false},
        {x, {4, 0, 2}, x, true},        {x, {4.1f, 0, 0}, -x, false}, {x, {0, 2.1f, 0}, x, false},
        {y, {1, 1, 1.9f}, x, true},     {y, {1, 1, 2.1f}, x, false},  {y, {3.2f, 3.5f, 0}, x, true},
        {y, {3.5f, 3.5f, 0}, x, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Math3D::CylinderCylinderIntersect(Vector3::ZERO, c.upA, 1, 4, c.centreB, c.upB, 1, 4), c.expected)
            << testing::PrintToString(c.centreB);
    }
}

}  // namespace
