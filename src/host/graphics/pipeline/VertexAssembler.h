#pragma once

#include "host/graphics/GXGeometry.h"
#include "host/graphics/pipeline/Vertex.h"

#include <array>
#include <optional>
#include <vector>

namespace host {

/// Turns what the program writes after GXBegin into triangles. The write that completes a draw returns its mesh, which
/// lasts until the next draw begins.
class VertexAssembler {
public:
    struct Encoding {
        uint8_t components = 0;
        GXCompType type = GXCompType::F32;
        uint8_t fractionBits = 0;
    };

    struct Attribute {
        GXAttrType type = GXAttrType::None;
        const uint8_t* array = nullptr;
        uint32_t stride = 0;
        std::array<Encoding, 8> encodings;  ///< By vertex format.
    };

    VertexAssembler();

    Attribute& GetAttribute(GXAttr attribute);
    void ClearDescriptors();

    void Begin(GXPrimitive primitive, int format, uint32_t vertexCount);
    void Abort() { m_vertexCount = 0; }

    std::optional<Mesh> Write(const void* bytes, size_t size);
    std::optional<Mesh> WriteIndices(std::span<const uint16_t> indices);
    std::optional<Mesh> WriteIndexSequence(uint32_t count);

private:
    /// In the order of GXAttr.
    enum Slot { kPosition, kNormal, kColor0, kColor1, kTexCoord0, kTexCoord1, kSlotCount };

    size_t WrittenSize(const Attribute& attribute) const;
    std::optional<Mesh> WriteIndex(uint16_t index);
    void Decode(int slot, const uint8_t* source, size_t stride, std::span<Vertex> vertices) const;
    void DecodeWritten();
    void DecodeArrays(uint32_t first, uint32_t count);

    /// `vertexAt` gives the place in m_vertices of the draw's n-th vertex.
    template <typename VertexAt>
    Mesh Finish(VertexAt vertexAt);

    std::array<Attribute, kSlotCount> m_attributes;
    GXPrimitive m_primitive = GXPrimitive::Triangles;
    int m_format = 0;
    uint32_t m_vertexCount = 0;  ///< 0 outside a draw.
    size_t m_vertexSize = 0;     ///< The bytes written for each vertex.

    std::vector<uint8_t> m_written;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_triangles;
};

}  // namespace host
