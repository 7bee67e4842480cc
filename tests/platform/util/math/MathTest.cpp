/*
 * Checks the math types against small sums worked out by hand. They fix the conventions: points
 * are row vectors, a matrix keeps its translation in the last row, and projected depth runs from
 * -1 at the near plane to 0 at the far one. Other checks pin the edges, such as NaN, a zero
 * length, a singular matrix or an output that is also an input.
 */
#include "platform/util/math/Math.h"

#include "platform/util/math/BBox.h"
#include "platform/util/math/Math3D.h"
#include "platform/util/math/Matrix3.h"
#include "platform/util/math/Quaternion.h"
#include "tests/support/MathMatchers.h"

#include <cmath>
#include <limits>

namespace {

/// A quarter turn about Z, which takes X to Y, and then a move.
constexpr Matrix4 kTurnAndMove{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {10, 20, 30, 1}}};

/// Through a matrix for column vectors, with the perspective division.
Vector3 Project(const Matrix4& m, const Vector3& p)
{
    // TransformPoint works on row vectors, so the matrix is transposed first. The divisor w is the
    // fourth row times the point.
    return m.Transposed().TransformPoint(p) * (1.0f / (Dot(m[3], p) + m[3].w));
}

TEST(Vector, OperationsLeaveTheFourthComponentAndAZeroLengthAlone)
{
    // (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8), then (1.6, 1, 1.8). A quarter of the way
    // to (5.6, 5, 5.8) adds 1 to each.
    Vector v(3, 0, 4, 7);
    v.Normalize();
    v += Vector(1, 1, 1, 1);
    Math3D::VectorLerp(v, v, Vector(5.6f, 5, 5.8f, 0), 0.25f);
    EXPECT_THAT(v, IsAt(2.6f, 2, 2.8f));
    EXPECT_EQ(v.w, 7);
    EXPECT_EQ(Vector3::ZERO.Normalized(), Vector3::ZERO);

    Math3D::SphericalToWorld(v, 2, Math::Pi / 6, Math::HalfPi);
    EXPECT_THAT(v, IsAt(0, 1, 1.7320508f));
}

TEST(Vector, ALerpTowardsItselfChangesNothingEvenAtInfinity)
{
    // The plain a + (b - a) * t would give NaN here, as infinity less infinity does, so equal
    // components have to skip that sum.
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    Vector v(kInfinity, 1, 2, 3);
    v.Lerp(v, 0.5f);
    EXPECT_EQ(v, Vector(kInfinity, 1, 2, 3));

    Vector out(0, 0, 0, 9);
    Math3D::VectorLerp(out, v, v, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(out, Vector(kInfinity, 1, 2, 9));
}

TEST(Math, ClampTestsTheLowerBoundFirstAndLetsNaNThrough)
{
    // With crossed bounds, 1.5 in [2, 1] is below 2 and gives 2, while 3 passes that test and is
    // cut to 1. Clamp also writes the result into its argument.
    const struct {
        float value, low, high, expected;
    } cases[] = {{1.5f, 0, 1, 1}, {-0.5f, 0, 1, 0}, {0.5f, 0, 1, 0.5f}, {-1, 2, 1, 2}, {1.5f, 2, 1, 2}, {3, 2, 1, 1}};
    for (auto c : cases) {
        EXPECT_EQ(Math::Clamp(c.value, c.low, c.high), c.expected) << c.value;
        EXPECT_EQ(c.value, c.expected);
    }
    float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(Math::Clamp(nan, 0, 1)));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(Matrix4, AProductAppliesItsLeftFactorFirst)
{
    Matrix4 m = Matrix4::Translation({1, 0, 0});
    m.CatMatrix(kTurnAndMove);
    EXPECT_THAT(m.TransformPoint({1, 0, 0}), IsAt(10, 22, 30));

    ASSERT_TRUE(m.Invert());
    EXPECT_THAT(m.TransformPoint({10, 22, 30}), IsAt(1, 0, 0));
}

TEST(Matrix4, CatProjectionReadsOnlyWhatAProjectionHas)
{
    Matrix4 m = kTurnAndMove;
    // The nines must leave no trace in the result. Its last row is 10 * 2 + 1, 20 * 3 + 2, 30 * 4
    // + 3 and -30 + 4.
    m.CatProjection({{{2, 9, 9, 9}, {9, 3, 9, 9}, {9, 9, 4, -1}, {1, 2, 3, 4}}});
    EXPECT_EQ(m, (Matrix4{{{0, 3, 0, 0}, {-2, 0, 0, 0}, {0, 0, 4, -1}, {21, 62, 123, -26}}}));
}

TEST(Matrix4, ProjectionsTakeTheNearPlaneToMinusOneAndTheFarPlaneToZero)
{
    const Matrix4 perspective = Matrix4::Perspective(90, 2, 1, 11);
    EXPECT_THAT(Project(perspective, {2, 1, -1}), IsAt(1, 1, -1));
    EXPECT_THAT(Project(perspective, {-11, 0, -11}), IsAt(-0.5f, 0, 0));

    // The order is top, bottom, left, right, near, far. Depth counts along negative Z, so a far of
    // -1000 lies at z = 1000.
    const Matrix4 screen = Matrix4::Ortho(0, 528, 0, 640, 0, -1000);
    EXPECT_THAT(Project(screen, {0, 0, 0}), IsAt(-1, 1, -1));
    EXPECT_THAT(Project(screen, {640, 528, 1000}), IsAt(1, -1, 0));
}

TEST(Matrix4, LookAtFacesItsTargetEvenStraightDown)
{
    EXPECT_THAT(Project(Matrix4::LookAt({5, 0, 0}, Vector3::YAXIS, Vector3::ZERO), {0, 1, -2}), IsAt(2, 1, -5));
    // Up is parallel to the line of sight here, so their cross product is zero and gives no
    // sideways axis.
    EXPECT_THAT(Project(Matrix4::LookAt({0, 5, 0}, Vector3::YAXIS, Vector3::ZERO), {1, 0, 0}), IsAt(1, 0, -5));
}

TEST(Matrices, ASingularOneRefusesToBeInvertedAndStaysAsItWas)
{
    Matrix4 flat = kTurnAndMove;
    flat[2] = flat[1];
    const Matrix4 flatBefore = flat;
    EXPECT_FALSE(flat.Invert());
    EXPECT_EQ(flat, flatBefore);

    constexpr Matrix3 kEqualRows{{{1, 2, 3}, {1, 2, 3}, {0, 0, 1}}};
    Matrix3 m = kEqualRows;
    EXPECT_FALSE(m.Invert());
    EXPECT_EQ(m, kEqualRows);
}

TEST(Matrix3, InvertsAndMultipliesInPlace)
{
    constexpr Matrix3 kMatrix{{{1, 2, 3}, {0, 1, 4}, {5, 6, 0}}};
    Matrix3 m = kMatrix;
    ASSERT_TRUE(m.Invert());
    EXPECT_EQ(m, (Matrix3{{{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}}}));
    // The output is also the left factor. Storing m[0][0] = 1 before the row is used up would make
    // m[0][1] 50 instead of 0.
    m.Multiply(m, kMatrix);
    EXPECT_EQ(m, Matrix3::MIDENTITY);
}

// The adjugate's terms are negated differences, so the inverse of the identity holds five negative zeros.
TEST(Matrix3, TheInverseOfTheIdentityHasTheSignsOfItsTerms)
{
    Matrix3 m = Matrix3::MIDENTITY;
    ASSERT_TRUE(m.Invert());
    const bool negative[3][3] = {{false, true, false}, {true, false, true}, {false, true, false}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(m[row][column], row == column ? 1.0f : 0.0f) << row << column;
            EXPECT_EQ(std::signbit(m[row][column]), negative[row][column]) << row << column;
        }
    }
}

TEST(Quaternion, TurnsRowVectorsAndBlendsAlongTheShorterArc)
{
    // The axis has length 2 and must be normalized. Unlike a matrix product, aboutX * aboutZ
    // applies its right factor first: X to Y, then Y to Z.
    const Quaternion aboutZ = Quaternion::FromAxisAngle({0, 0, 2}, Math::HalfPi);
    const Quaternion aboutX = Quaternion::FromAxisAngle(Vector3::XAXIS, Math::HalfPi);
    EXPECT_THAT((aboutX * aboutZ).ToMatrix().TransformPoint(Vector3::XAXIS), IsAt(0, 0, 1));

    // 270 degrees ends where -90 does, so halfway is -45 and not 135.
    const Quaternion theLongWay = Quaternion::FromAxisAngle(Vector3::ZAXIS, 3 * Math::HalfPi);
    EXPECT_THAT(Quaternion::Slerp(Quaternion::IDENTITY, theLongWay, 0.5f).ToMatrix()[0], IsAt(0.7071f, -0.7071f, 0));
}

TEST(Math3D, ABoxIsAsFarFromAPlaneAsItsLowestCorner)
{
    const Vector3 max(1, 2, 3);
    EXPECT_EQ(Math3D::AABoxPlaneDistance(Vector3::ZERO, max, Vector3::XAXIS, -2), -2);
    EXPECT_EQ(Math3D::AABoxPlaneDistance(Vector3::ZERO, max, -Vector3::XAXIS, 2), 1);
    EXPECT_EQ(Math3D::BoxPlaneDistance(Vector3::ZERO, max, kTurnAndMove, Vector3::XAXIS, 0), 8);
}

TEST(BBox, GrowsFromEmptyAndNumbersItsCornersByBits)
{
    BBox box;
    box.ExpandIfNeeded({1, 2, 3});
    EXPECT_EQ(box.GetMin(), Vector(1, 2, 3, 1));
    EXPECT_EQ(box.GetMax(), Vector(1, 2, 3, 1));

    // The box now spans (1, 0, 3) to (5, 2, 7). Bit 0 of a corner's number picks the larger Z,
    // bits 1 and 2 the larger X and Y.
    box.ExpandIfNeeded({5, 0, 7});
    Vector corners[BBox::kCornerCount];
    box.GetBoxPoints(corners);
    EXPECT_THAT(corners[1], IsAt(1, 0, 7));
    EXPECT_THAT(corners[6], IsAt(5, 2, 3));
    box.GetMidpoint(&corners[0]);
    EXPECT_THAT(corners[0], IsAt(3, 1, 5));
}

}  // namespace
