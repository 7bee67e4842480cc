#pragma once

#include "platform/util/math/Vector.h"

/// A 2D transform for row vectors: rows 0 and 1 are the axes and row 2 is the position. A * B applies A first.
struct Matrix3 {
    Vector3 rows[3];

    static const Matrix3 MIDENTITY, MZERO;

    constexpr Vector3& operator[](int row) { return rows[row]; }
    constexpr const Vector3& operator[](int row) const { return rows[row]; }

    friend constexpr bool operator==(const Matrix3&, const Matrix3&) = default;
    friend Matrix3 operator*(const Matrix3& a, const Matrix3& b);

    /// out = this * m. `out` may be either of them.
    void Multiply(Matrix3& out, const Matrix3& m) const { out = *this * m; }

    /// this = this * m.
    void CatMatrix(const Matrix3& m) { Multiply(*this, m); }

    /// False, with the matrix unchanged, if its determinant is exactly 0.
    bool Invert();

    [[nodiscard]] constexpr Vector2 TransformPoint(const Vector2& p) const
    {
        return {p.x * rows[0].x + p.y * rows[1].x + rows[2].x, p.x * rows[0].y + p.y * rows[1].y + rows[2].y};
    }
};

inline constexpr Matrix3 Matrix3::MIDENTITY{{Vector3::XAXIS, Vector3::YAXIS, Vector3::ZAXIS}};
inline constexpr Matrix3 Matrix3::MZERO{{Vector3::ZERO, Vector3::ZERO, Vector3::ZERO}};
