#pragma once

#include "graphics/Color.h"
#include "graphics/render/RenderContext.h"
#include "platform/util/Align.h"
#include "platform/util/math/Vector.h"

#include <cstring>

/// Where the components of a vertex format lie. The position comes first; a component that is absent has offset 0.
struct VertexLayout {
    uint32_t normal = 0;
    uint32_t color = 0;
    uint32_t texCoords = 0;
    uint32_t stride = 0;
    uint32_t slotSize = 0;  ///< The distance between the vertices of a render list: the stride in whole cache lines.

    static constexpr VertexLayout Of(uint32_t format)
    {
        uint32_t size = sizeof(Vector3);
        const auto place = [&](uint32_t component, uint32_t bytes) {
            return format & component ? (size += bytes) - bytes : 0;
        };
        return {.normal = place(kVertexNormal, sizeof(Vector3)),
                .color = place(kVertexColor, sizeof(Color)),
                .texCoords = place(kVertexTexCoords, sizeof(Vector2)),
                .stride = size,
                .slotSize = AlignUp(size, 32)};
    }
};

/// A vertex buffer that its owner fills and ZRRender draws as separate primitives, unlit: colour times texture.
/// It is valid from ZRRender::RenderListCreate to RenderListDestroy, and written between RenderListBegin and End.
struct RenderListInfo {
    VertexLayout layout;
    uint32_t primitiveCapacity = 0;
    uint32_t vertexCapacity = 0;
    uint8_t* buffer = nullptr;  ///< On the second heap. Null, with no capacity, if that had no room.

    uint32_t BufferSize() const { return vertexCapacity * layout.slotSize; }

    /// Each writes one component of a vertex below the capacity, or nothing if the list's format lacks it.
    void SetPosition(uint32_t vertex, const Vector3& position) { Write(vertex, 0, position); }
    void SetNormal(uint32_t vertex, const Vector3& normal) { WriteIfPresent(vertex, layout.normal, normal); }
    void SetColor(uint32_t vertex, Color color) { WriteIfPresent(vertex, layout.color, color); }
    void SetTexCoords(uint32_t vertex, const Vector2& uv) { WriteIfPresent(vertex, layout.texCoords, uv); }

    Vector3 GetPosition(uint32_t vertex) const
    {
        Vector3 position;
        std::memcpy(&position, buffer + vertex * layout.slotSize, sizeof position);
        return position;
    }

private:
    template <class T>
    void Write(uint32_t vertex, uint32_t offset, const T& value)
    {
        std::memcpy(buffer + vertex * layout.slotSize + offset, &value, sizeof value);
    }

    template <class T>
    void WriteIfPresent(uint32_t vertex, uint32_t offset, const T& value)
    {
        if (offset != 0)
            Write(vertex, offset, value);
    }
};
