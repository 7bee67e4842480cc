#pragma once

#include "engine/core/containers/CFixedList.h"
#include "graphics/Color.h"
#include "platform/util/math/Matrix4.h"

#include <optional>

class BBox;

/// A frame's lights, and the choice among them of the four that the hardware shines on an item.
class GLightMixer {
public:
    /// Sets the first light of the current light context.
    static void SetDirectionalLight(const Vector3& direction, Color color);

    void Clear();
    void FreeLists() { m_points.Destroy(); }

    /// The colours' alpha is ignored, and so is every directional light but the first.
    void AddPoint(const Vector3& position, float range, Color color);
    void AddDirectional(const Vector3& direction, Color color);

    /// The way the directional light shines; steeply down when the scene has none.
    Vector3 GetDirection() const { return m_directional.value_or(kDefaultLight).direction; }

    /// Fills the current light context for an item: the directional light, and of the point lights that reach it the
    /// three whose ranges it lies deepest in. Of equals the later wins.
    void _MixLight(const Matrix4& world, const BBox* box) const;

private:
    struct Directional {
        Vector3 direction;
        Color color;
    };

    struct Point {
        Vector3 position;
        float range;
        Color color;
    };

    static constexpr Directional kDefaultLight{{-0.24388f, -0.944799f, -0.218796f}, Color::White};

    static void SetPointLight(int32_t slot, const Point* point);

    std::optional<Directional> m_directional;
    CFixedList<Point, 2> m_points;
};
