#pragma once

#include "platform/util/math/Vector.h"

/// A 3D transform for row vectors: rows 0 to 2 are the X, Y and Z axes and row 3 is the position. A point is carried
/// as p * M, so A * B applies A first, and a world matrix is local * parent.
struct Matrix4 {
    Vector rows[4];

    static const Matrix4 MIDENTITY, MZERO;

    /// The view and projection matrices of the graphics hardware. These three are for column vectors: transpose them to
    /// carry a row vector. The camera looks along -Z, and `fovY` is in degrees.
    static Matrix4 Perspective(float fovY, float aspect, float nearZ, float farZ);
    static Matrix4 Ortho(float top, float bottom, float left, float right, float nearZ, float farZ);
    static Matrix4 LookAt(const Vector3& eye, const Vector3& up, const Vector3& target);

    static constexpr Matrix4 Translation(const Vector3& position)
    {
        return {{Vector::XAXIS, Vector::YAXIS, Vector::ZAXIS, {position, 1.0f}}};
    }

    constexpr Vector& operator[](int row) { return rows[row]; }
    constexpr const Vector& operator[](int row) const { return rows[row]; }

    /// The first three elements of a row; writing through these leaves the fourth alone.
    constexpr Vector3& Axis(int row) { return rows[row]; }
    constexpr const Vector3& Axis(int row) const { return rows[row]; }
    constexpr Vector3& Position() { return rows[3]; }
    constexpr const Vector3& Position() const { return rows[3]; }

    friend constexpr bool operator==(const Matrix4&, const Matrix4&) = default;
    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);

    /// this = this * m.
    void CatMatrix(const Matrix4& m) { *this = *this * m; }

    /// this = this * projection, of which only the diagonal, element (2, 3) and row 3 are read.
    void CatProjection(const Matrix4& projection);

    /// False, with the matrix unchanged, if it is singular.
    bool Invert();

    /// Makes the axes a unit frame whose Z points along `z`, and whose Y is as near to `up` as it then can be.
    /// An axis that this leaves undefined becomes 0.
    void Face(Vector3 z, Vector3 up);

    [[nodiscard]] Matrix4 Transposed() const;

    /// Neither of these reads column 3, so there is no perspective division.
    [[nodiscard]] constexpr Vector3 TransformDirection(const Vector3& v) const
    {
        return v.x * rows[0] + v.y * rows[1] + v.z * rows[2];
    }
    [[nodiscard]] constexpr Vector3 TransformPoint(const Vector3& p) const { return TransformDirection(p) + rows[3]; }

    /// TransformPoint, in place.
    constexpr void TransformVector(Vector3& p) const { p.Set(TransformPoint(p)); }
};

inline constexpr Matrix4 Matrix4::MIDENTITY = Translation(Vector3::ZERO);
inline constexpr Matrix4 Matrix4::MZERO{{Vector::ZERO, Vector::ZERO, Vector::ZERO, Vector::ZERO}};
