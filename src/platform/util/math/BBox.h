#pragma once

#include "platform/util/math/Vector.h"

/// An axis-aligned bounding box. It starts empty, that is, inside out.
class BBox {
public:
    static constexpr int kCornerCount = 8;

    BBox() = default;
    constexpr BBox(const Vector3& min, const Vector3& max) : m_min(min, 1.0f), m_max(max, 1.0f) {}

    void Reset() { *this = BBox(); }
    void ExpandIfNeeded(const Vector3& point);

    const Vector& GetMin() const { return m_min; }
    const Vector& GetMax() const { return m_max; }
    void GetMin(Vector* out) const { *out = m_min; }
    void GetMax(Vector* out) const { *out = m_max; }
    void GetMidpoint(Vector3* out) const { out->Set(0.5f * (m_min + m_max)); }

    /// Bits 2, 1 and 0 of a corner's index choose the maximum in x, y and z. No w is written.
    void GetBoxPoints(Vector (&corners)[kCornerCount]) const;

private:
    static constexpr float kFar = 1e30f;

    Vector m_min{kFar, kFar, kFar, 1.0f};
    Vector m_max{-kFar, -kFar, -kFar, 1.0f};
};
