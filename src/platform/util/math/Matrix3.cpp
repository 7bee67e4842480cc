#include "platform/util/math/Matrix3.h"

Matrix3 operator*(const Matrix3& a, const Matrix3& b)
{
    Matrix3 product;
    for (int row = 0; row < 3; ++row)
        product[row] = a[row].x * b[0] + a[row].y * b[1] + a[row].z * b[2];
    return product;
}

bool Matrix3::Invert()
{
    const auto [m00, m01, m02] = rows[0];
    const auto [m10, m11, m12] = rows[1];
    const auto [m20, m21, m22] = rows[2];

    // The cofactors of the first row, and the adjugate in these very terms: they settle the signs of zeros.
    const float c00 = m11 * m22 - m12 * m21;
    const float c01 = m10 * m22 - m20 * m12;
    const float c02 = m10 * m21 - m11 * m20;
    const float determinant = m02 * c02 + (m00 * c00 - m01 * c01);
    if (determinant == 0.0f)
        return false;

    const float k = 1.0f / determinant;
    rows[0] = {c00 * k, -(m01 * m22 - m21 * m02) * k, (m01 * m12 - m02 * m11) * k};
    rows[1] = {-c01 * k, (m22 * m00 - m02 * m20) * k, -(m00 * m12 - m02 * m10) * k};
    rows[2] = {c02 * k, -(m21 * m00 - m01 * m20) * k, (m00 * m11 - m01 * m10) * k};
    return true;
}
