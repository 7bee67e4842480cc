/*
 * Builds projection, view and product matrices and inverts them by handing the arithmetic to the
 * C_MTX and PSMTX44 routines. Those functions let the routine write into a local HostMatrix and
 * convert the result back, so an operand is still intact while it is read. CatProjection, Face and
 * Transposed work on the rows directly.
 */
#include "platform/util/math/Matrix4.h"

#include "platform/util/math/HostMatrix.h"

Matrix4 Matrix4::Perspective(float fovY, float aspect, float nearZ, float farZ)
{
    HostMatrix projection;
    C_MTXPerspective(projection.m, fovY, aspect, nearZ, farZ);
    return projection.ToMatrix4();
}

Matrix4 Matrix4::Ortho(float top, float bottom, float left, float right, float nearZ, float farZ)
{
    HostMatrix projection;
    C_MTXOrtho(projection.m, top, bottom, left, right, nearZ, farZ);
    return projection.ToMatrix4();
}

Matrix4 Matrix4::LookAt(const Vector3& eye, const Vector3& up, const Vector3& target)
{
    // C_MTXLookAt writes three rows of four, so the identity supplies the last row, 0, 0, 0, 1.
    HostMatrix view = HostMatrix::From(MIDENTITY);
    C_MTXLookAt(view.m, {eye.x, eye.y, eye.z}, {up.x, up.y, up.z}, {target.x, target.y, target.z});
    return view.ToMatrix4();
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    HostMatrix product;
    PSMTX44Concat(HostMatrix::From(a).m, HostMatrix::From(b).m, product.m);
    return product.ToMatrix4();
}

void Matrix4::CatProjection(const Matrix4& projection)
{
    // The copy keeps the factors intact if a matrix is multiplied by itself, since the loop
    // overwrites the rows.
    const Matrix4 p = projection;
    for (Vector& row : rows) {
        row = {row.x * p[0].x + row.w * p[3].x, row.y * p[1].y + row.w * p[3].y, row.z * p[2].z + row.w * p[3].z,
               row.z * p[2].w + row.w * p[3].w};
    }
}

bool Matrix4::Invert()
{
    HostMatrix inverse;
    if (!PSMTX44Inverse(HostMatrix::From(*this).m, inverse.m))
        return false;
    *this = inverse.ToMatrix4();
    return true;
}

void Matrix4::Face(Vector3 z, Vector3 up)
{
    Axis(2) = z.Normalized();
    // If `up` is parallel to Z, the cross product is 0 and stays 0, and so does Y.
    Axis(0) = Cross(up, Axis(2)).Normalized();
    Axis(1) = Cross(Axis(2), Axis(0)).Normalized();
}

Matrix4 Matrix4::Transposed() const
{
    const auto& [a, b, c, d] = rows;
    return {{{a.x, b.x, c.x, d.x}, {a.y, b.y, c.y, d.y}, {a.z, b.z, c.z, d.z}, {a.w, b.w, c.w, d.w}}};
}
