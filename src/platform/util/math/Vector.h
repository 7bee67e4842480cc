/*
 * Supplies the small vector types on which the matrices, quaternions and rays are built.
 * Arithmetic on a Vector goes through the Vector3 operators, so its result is a Vector3 and the
 * fourth component is lost, while the compound operators write through Set and leave that
 * component as it was. Lengths come from PSVECMag and are not constexpr, whereas LengthSquared and
 * DistanceSquared can be used in constant expressions.
 */
#pragma once

// As with a plain float, `Vector3 v;` is not initialised and `Vector3 v{};` is zero.

#include "host/mtx/Vec.h"

/// A position, a scale or texture coordinates in two dimensions.
struct Vector2 {
    float x, y;

    Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
    constexpr Vector2& operator+=(const Vector2& other) { return *this = *this + other; }
    constexpr Vector2& operator-=(const Vector2& other) { return *this = *this - other; }

    // Borrows the routine for three dimensions with z as 0, so (3, 4) gives 5.
    float Length() const { return PSVECMag({x, y, 0.0f}); }
};

/// A position, a direction or a normal.
struct Vector3 {
    float x, y, z;

    static const Vector3 ZERO, XAXIS, YAXIS, ZAXIS;

    Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    // An index other than 0 or 1 gives z, with no range check.
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
    // Going through Set rather than operator= means that a Vector changed through this operator
    // keeps its w.
    constexpr Vector3& operator+=(const Vector3& other) { return Set(*this + other); }
    constexpr Vector3& operator-=(const Vector3& other) { return Set(*this - other); }
    constexpr Vector3& operator*=(float s) { return Set(*this * s); }

    /// Multiplies by the reciprocal, which rounds differently from three divisions.
    constexpr Vector3& operator/=(float divisor) { return *this *= 1.0f / divisor; }

    /// Assigns x, y and z alone, also to a Vector.
    constexpr Vector3& Set(const Vector3& v)
    {
        x = v.x;
        y = v.y;
        z = v.z;
        return *this;
    }

    constexpr void Scale(float s) { *this *= s; }
    /// Towards itself it stays as it is, whatever `t` is.
    constexpr void Lerp(const Vector3& to, float t)
    {
        // With `to` being this very vector the formula would compute 0 * t, which is NaN for an
        // infinite t. Otherwise `t` is not clamped: from 2 to 6, t = 0.25 gives 3 and t = 2 gives
        // 10.
        if (&to != this)
            Set((to - *this) * t + *this);
    }

    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const { return PSVECMag({x, y, z}); }
    constexpr float DistanceSquared(const Vector3& other) const { return (*this - other).LengthSquared(); }

    /// A vector of length 0 stays as it is.
    void Normalize()
    {
        // The test is for exactly 0, which would otherwise lead to a division by 0. A NaN length
        // passes it and spreads to the three components.
        if (const float length = Length(); length != 0.0f)
            *this /= length;
    }

    [[nodiscard]] Vector3 Normalized() const
    {
        // Works on a copy of x, y and z, so the original keeps its length and the w of a Vector is
        // not carried over.
        Vector3 unit = *this;
        unit.Normalize();
        return unit;
    }
};

/// A Vector3 with a fourth component, which only assignment, comparison and indexing touch.
struct Vector : Vector3 {
    float w;

    static const Vector ZERO, XAXIS, YAXIS, ZAXIS;

    Vector() = default;
    constexpr Vector(float x, float y, float z, float w) : Vector3(x, y, z), w(w) {}
    constexpr Vector(const Vector3& v, float w) : Vector3(v), w(w) {}

    // Hides the operator of Vector3, which would answer index 3 with z.
    constexpr float& operator[](int index) { return index == 3 ? w : Vector3::operator[](index); }
    constexpr float operator[](int index) const { return index == 3 ? w : Vector3::operator[](index); }

    friend constexpr bool operator==(const Vector&, const Vector&) = default;
};

// The constants are defined out here because a class is incomplete inside its own body and cannot
// hold constexpr members of its own type.
inline constexpr Vector3 Vector3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::XAXIS{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::YAXIS{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::ZAXIS{0.0f, 0.0f, 1.0f};

// A w of 0 suits the axis rows of a Matrix4; its Translation gives the position row a w of 1.
inline constexpr Vector Vector::ZERO{Vector3::ZERO, 0.0f};
inline constexpr Vector Vector::XAXIS{Vector3::XAXIS, 0.0f};
inline constexpr Vector Vector::YAXIS{Vector3::YAXIS, 0.0f};
inline constexpr Vector Vector::ZAXIS{Vector3::ZAXIS, 0.0f};

constexpr float Dot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// X cross Y is Z, and swapping the operands negates the result. Parallel operands, or one of
// length 0, give 0 up to rounding, which Normalize leaves alone if it is exact.
constexpr Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
