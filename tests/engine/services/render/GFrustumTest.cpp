/*
 * Checks a view frustum against numbers that can be worked out by hand, through its corners and
 * through its answers for points, spheres, boxes and openings. An init call gives the shape, then
 * building the planes from a camera matrix puts it in place, and only after that are corners or
 * answers read. An opening that is seen can also yield a second, narrower frustum, which is then
 * probed with points.
 */
#include "engine/services/render/GFrustum.h"

#include "engine/core/transform/EulerAngles.h"
#include "engine/services/render/GPolyShapes.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestEngine.h"

#include <limits>

namespace {

/// From the origin along -z, from 1 to 100, as wide and as high as it is deep on each side.
GFrustum Pyramid(const Matrix4& camera = Matrix4::MIDENTITY)
{
    GFrustum frustum;
    frustum.initByLength(1, 100, 2, 2);
    frustum.buildFrustumPlanes(camera);
    return frustum;
}

GFrustum::Quad Opening(float left, float right, float bottom, float top, float z)
{
    // Clockwise from the top left as seen from +z, the side on which the eye is.
    return {{{left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z}}};
}

TEST(Frustum, AngleIsHalfTheHorizontalOpening)
{
    for (const float degrees : {45.0f, 405.0f}) {
        GFrustum frustum;
        frustum.initByAngleRatio(1, 100, degrees, 2);
        frustum.buildFrustumPlanes(Matrix4::Translation({10, 0, 0}));
        // The tangent of 45 degrees makes the half width 1 at depth 1, and the ratio of 2 makes
        // the half height 0.5. The camera's 10 then moves the left edge from -1 to 9.
        EXPECT_THAT(frustum.GetCorners()[0], IsAt(9, 0.5f, -1));
        EXPECT_THAT(frustum.GetCorners()[6], IsAt(110, -50, -100));
    }
}

TEST(Frustum, WholeTurnsOfTheAngleAreTakenOffOneAtATimeInSinglePrecision)
{
    // Worked out in single precision: 36045 degrees are 629.10394 radians, a hundred turns of 2 pi off leave 0.7855406,
    // whose tangent is 1.0002849.
    GFrustum frustum;
    frustum.initByAngleRatio(1, 100, 36045, 1);
    frustum.buildFrustumPlanes(Matrix4::MIDENTITY);
    EXPECT_NEAR(frustum.GetCorners()[1].x, 1.0002849f, 1e-7f);

    // 300000 degrees leave 2.08149576 radians after 833 turns, whose tangent is -1.78483033.
    frustum.initByAngleRatio(1, 100, 300000, 1);
    frustum.buildFrustumPlanes(Matrix4::MIDENTITY);
    // The rounding of each subtraction adds up: the exact remainder is 120 degrees, whose tangent
    // of -1.7320508 would fail here.
    EXPECT_NEAR(frustum.GetCorners()[1].x, -1.78483033f, 1e-6f);

    // Taking 2 pi off either value leaves it unchanged, so a plain loop would never end. The test
    // asks only that the calls return.
    for (const float degrees : {1.0e30f, std::numeric_limits<float>::infinity()})
        frustum.initByAngleRatio(1, 100, degrees, 1);
}

TEST(Frustum, EachPlaneRejectsOnlyWhatLiesWhollyBehindIt)
{
    const GFrustum frustum = Pyramid();
    EXPECT_TRUE(frustum.pointInFrustum({0, 0, -1}));
    EXPECT_FALSE(frustum.pointInFrustum({0, 0, -0.999f}));

    // 2 outside the near and the far plane, and 2.12 outside the others.
    for (const Vector3 point :
         {Vector3{0, 0, 1}, {0, 0, -102}, {-13, 0, -10}, {13, 0, -10}, {0, 13, -10}, {0, -13, -10}}) {
        SCOPED_TRACE(testing::PrintToString(point));
        EXPECT_FALSE(frustum.pointInFrustum(point));
        EXPECT_FALSE(frustum.sphereInFrustum(point, 1.9f));
        EXPECT_TRUE(frustum.sphereInFrustum(point, 2.2f));
        EXPECT_FALSE(frustum.aabbInFrustum(point - Vector3(1, 1, 1), point + Vector3(1, 1, 1)));
        EXPECT_TRUE(frustum.aabbInFrustum(point - Vector3(3, 3, 3), point + Vector3(3, 3, 3)));
    }
}

TEST(Frustum, APlacedBoxIsTestedAsItIsTurned)
{
    Matrix4 placement = Matrix4::Translation({20, 0, -10});
    // Unturned, the box covers x from 20 to 35, while the view is at most 11 wide on that side at
    // its depth. The half turn makes it reach back to x = 5.
    EXPECT_FALSE(Pyramid().obbInFrustum({0, -1, -1}, {15, 1, 1}, placement));
    SetAxesFromAngles(placement, {0, 0, 180});
    EXPECT_TRUE(Pyramid().obbInFrustum({0, -1, -1}, {15, 1, 1}, placement));
}

TEST(Frustum, AnOrthographicOneDoesNotWiden)
{
    GFrustum frustum;
    frustum.initByLength(1, 100, 8, 4);
    frustum.buildFrustumPlanes_Ortho(Matrix4::MIDENTITY);
    EXPECT_TRUE(frustum.pointInFrustum({3.9f, 1.9f, -2}));
    // With perspective, both points at depth 99 would be well inside; here the half width stays 4
    // and the half height 2.
    EXPECT_FALSE(frustum.pointInFrustum({4.1f, 0, -99}));
    EXPECT_FALSE(frustum.pointInFrustum({0, -2.1f, -99}));
}

TEST(Frustum, AnOpeningCountsFromTheEyeToAnyDistance)
{
    const auto visible = [](const GFrustum::Quad& opening) {
        return Pyramid().quadInFrustum(opening, Vector3::ZAXIS, Matrix4::MIDENTITY);
    };
    // Nearer than the near plane, and in the next line beyond the far one: neither plane may
    // reject an opening.
    EXPECT_TRUE(visible(Opening(-1, 1, -1, 1, -0.5f)));
    EXPECT_TRUE(visible(Opening(-1, 1, -1, 1, -500)));
    EXPECT_FALSE(visible(Opening(-1, 1, -1, 1, 0.5f)));
    EXPECT_FALSE(visible(Opening(11, 12, -1, 1, -10)));
}

TEST(Frustum, NarrowsToTheEdgesOfAnOpeningThatItSeesWhole)
{
    TestEngine engine;
    GPoly_LineSet lines;
    lines.createNewMesh(IMeshKind::Lines, 20);

    GFrustum narrowed;
    ASSERT_TRUE(
        Pyramid().quadInFrustum(Opening(1, 3, -2, 4, -10), Vector3::ZAXIS, Matrix4::MIDENTITY, &narrowed, &lines));
    EXPECT_EQ(lines.getNumberOfPrimitives(), 8);
    // Seen from the eye, the opening's edges at depth 10 double by depth 20, to x from 2 to 6 and
    // y from -4 to 8.
    for (const Vector3 point : {Vector3{2.1f, -3.9f, -20}, {5.9f, 7.9f, -20}})
        EXPECT_TRUE(narrowed.pointInFrustum(point)) << point.x;
    for (const Vector3 point : {Vector3{1.9f, 0, -20}, {6.1f, 0, -20}, {4, -4.1f, -20}, {4, 8.1f, -20}})
        EXPECT_FALSE(narrowed.pointInFrustum(point)) << point.x << ", " << point.y;

    // Across the left plane, that side stays.
    ASSERT_TRUE(Pyramid().quadInFrustum(Opening(-30, 3, -2, 4, -10), Vector3::ZAXIS, Matrix4::MIDENTITY, &narrowed));
    EXPECT_TRUE(narrowed.pointInFrustum({-19, 0, -20}));
    // The opening's own edge would be at x = -60 here and let this point in.
    EXPECT_FALSE(narrowed.pointInFrustum({-21, 0, -20}));

    // From behind, nothing is seen through it.
    ASSERT_TRUE(Pyramid().quadInFrustum(Opening(1, 3, -2, 4, -10), -Vector3::ZAXIS, Matrix4::MIDENTITY, &narrowed));
    EXPECT_FALSE(narrowed.pointInFrustum({4, 0, -20}));
}

}  // namespace
