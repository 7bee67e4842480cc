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
    // The cross products of the rows are the columns of the adjugate.
    const Vector3 a = Cross(rows[1], rows[2]);
    const Vector3 b = Cross(rows[2], rows[0]);
    const Vector3 c = Cross(rows[0], rows[1]);
    const float determinant = Dot(rows[0], a);
    if (determinant == 0.0f)
        return false;

    const float scale = 1.0f / determinant;
    for (int row = 0; row < 3; ++row)
        rows[row] = Vector3(a[row], b[row], c[row]) * scale;
    return true;
}
