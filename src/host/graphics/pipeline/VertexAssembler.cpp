/*
 * Gathers the bytes or indices of one draw and turns them into vertices of the common layout and a
 * list of triangles. Descriptors and formats must be set before Begin, which fixes the size of a
 * vertex, and must stay unchanged until the draw completes, because decoding works out the offsets
 * from them again. Written bytes collect in m_written until every vertex is there, while indices
 * that arrive in one call for the whole draw may skip that and decode straight from the arrays.
 * Both ways end in Finish, which builds the triangles and closes the draw.
 */
#include "host/graphics/pipeline/VertexAssembler.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace host {
namespace {

constexpr size_t kUsualVertexLimit = 16384;

// Copies, because a value may lie at any address, for example right after a three-byte colour.
template <typename T>
T Read(const uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A colour type gives the size of the whole colour, the other types that of one component: three
// of 16 bits take 6 bytes.
size_t SizeOf(const VertexAssembler::Encoding& encoding)
{
    switch (encoding.type) {
    case GXCompType::RGB8:
        return 3;
    case GXCompType::RGBA8:
        return 4;
    case GXCompType::F32:
        return encoding.components * sizeof(float);
    default:
        return encoding.components * sizeof(int16_t);
    }
}

// kCount is deduced from the field: 3 for a position, 2 for a texture coordinate. With a stride of
// 0 each vertex would read the same bytes.
template <size_t kCount>
void DecodeNumbers(const VertexAssembler::Encoding& encoding, const uint8_t* source, size_t stride,
                   std::span<Vertex> vertices, float (Vertex::*field)[kCount])
{
    if (encoding.type == GXCompType::F32) {
        for (size_t i = 0; i < vertices.size(); ++i)
            std::memcpy(vertices[i].*field, source + i * stride, kCount * sizeof(float));
        return;
    }
    // With 8 fraction bits the unit is 1/256, so a stored 384 becomes 1.5. Floats have returned by
    // now, without scaling.
    const float unit = 1.0f / static_cast<float>(1 << encoding.fractionBits);
    for (size_t i = 0; i < vertices.size(); ++i) {
        for (size_t component = 0; component < kCount; ++component) {
            const uint8_t* bytes = source + i * stride + component * sizeof(int16_t);
            const int value = encoding.type == GXCompType::S16 ? Read<int16_t>(bytes) : Read<uint16_t>(bytes);
            (vertices[i].*field)[component] = static_cast<float>(value) * unit;
        }
    }
}

void DecodeColors(GXCompType type, const uint8_t* source, size_t stride, std::span<Vertex> vertices)
{
    for (size_t i = 0; i < vertices.size(); ++i) {
        const uint8_t* bytes = source + i * stride;
        vertices[i].color =
            type == GXCompType::RGB8 ? GXColor{bytes[0], bytes[1], bytes[2], 255} : Read<GXColor>(bytes);
    }
}

}  // namespace

VertexAssembler::VertexAssembler()
{
    m_written.reserve(kUsualVertexLimit * sizeof(Vertex));
    m_vertices.reserve(kUsualVertexLimit);
    // Ample for any primitive, as even a strip has fewer triangles than vertices. A larger draw
    // makes the vectors grow.
    m_triangles.reserve(kUsualVertexLimit * 3);
}

// Slots count from Position, so the attribute must be one of the six that Slot lists; the index is
// not checked.
VertexAssembler::Attribute& VertexAssembler::GetAttribute(GXAttr attribute)
{
    return m_attributes[static_cast<int>(attribute) - static_cast<int>(GXAttr::Position)];
}

void VertexAssembler::ClearDescriptors()
{
    // Arrays, strides and encodings survive, so a later descriptor can take them up again.
    for (Attribute& attribute : m_attributes)
        attribute.type = GXAttrType::None;
}

void VertexAssembler::Begin(GXPrimitive primitive, int format, uint32_t vertexCount)
{
    m_primitive = primitive;
    // Must come before the sum, as WrittenSize picks the encoding by it.
    m_format = format;
    m_vertexSize = 0;
    for (const Attribute& attribute : m_attributes)
        m_vertexSize += WrittenSize(attribute);
    // A vertex without bytes would count as complete at the first write, so such a draw stays
    // closed.
    m_vertexCount = m_vertexSize > 0 ? vertexCount : 0;
    m_written.clear();
}

std::optional<Mesh> VertexAssembler::Write(const void* bytes, size_t size)
{
    // Also the state after Abort and after a finished draw, so stray writes are dropped until the
    // next Begin.
    if (m_vertexCount == 0)
        return std::nullopt;
    const auto* first = static_cast<const uint8_t*>(bytes);
    m_written.insert(m_written.end(), first, first + size);
    // Pieces may be as small as one component: four vertices of 24 bytes complete at byte 96,
    // however they were split.
    if (m_written.size() < m_vertexCount * m_vertexSize)
        return std::nullopt;
    DecodeWritten();
    return Finish(std::identity{});
}

std::optional<Mesh> VertexAssembler::WriteIndices(std::span<const uint16_t> indices)
{
    // A whole draw over a dense part of the arrays keeps its indices, so that a shared vertex is lit only once.
    if (!indices.empty() && indices.size() == m_vertexCount && m_written.empty()) {
        const auto [lowest, highest] = std::ranges::minmax(indices);
        // Indices 7, 5, 6, 6, 5, 8 span 5 to 8, so four vertices are decoded for six indices, and
        // index 7 becomes place 2. Indices 0, 9000, 1 would need 9001 vertices for three, and go
        // one by one below.
        const uint32_t count = highest - lowest + 1;
        if (count <= indices.size()) {
            DecodeArrays(lowest, count);
            return Finish([indices, first = lowest](uint32_t n) -> uint32_t { return indices[n] - first; });
        }
    }
    for (const uint16_t index : indices) {
        if (const auto mesh = WriteIndex(index))
            return mesh;
    }
    return std::nullopt;
}

std::optional<Mesh> VertexAssembler::WriteIndexSequence(uint32_t count)
{
    if (count > 0 && count == m_vertexCount && m_written.empty()) {
        DecodeArrays(0, count);
        return Finish(std::identity{});
    }
    for (uint32_t index = 0; index < count; ++index) {
        if (const auto mesh = WriteIndex(static_cast<uint16_t>(index)))
            return mesh;
    }
    return std::nullopt;
}

std::optional<Mesh> VertexAssembler::WriteIndex(uint16_t index)
{
    // One index serves all attributes, so it is repeated for each slot and cut to the vertex size:
    // with two indexed attributes, 4 bytes are written.
    std::array<uint16_t, kSlotCount> forEachAttribute;
    forEachAttribute.fill(index);
    return Write(forEachAttribute.data(), std::min(m_vertexSize, sizeof forEachAttribute));
}

size_t VertexAssembler::WrittenSize(const Attribute& attribute) const
{
    if (attribute.type == GXAttrType::None)
        return 0;
    return attribute.type == GXAttrType::Index16 ? sizeof(uint16_t) : SizeOf(attribute.encodings[m_format]);
}

void VertexAssembler::Decode(int slot, const uint8_t* source, size_t stride, std::span<Vertex> vertices) const
{
    const Encoding& encoding = m_attributes[slot].encodings[m_format];
    // No encoding was set for this format, so the vertices keep their defaults. The second colour
    // has no case below, so its bytes are passed over.
    if (encoding.components == 0)
        return;
    switch (slot) {
    case kPosition:
        return DecodeNumbers(encoding, source, stride, vertices, &Vertex::position);
    case kNormal:
        return DecodeNumbers(encoding, source, stride, vertices, &Vertex::normal);
    case kColor0:
        return DecodeColors(encoding.type, source, stride, vertices);
    case kTexCoord0:
        return DecodeNumbers(encoding, source, stride, vertices, &Vertex::texCoord0);
    case kTexCoord1:
        return DecodeNumbers(encoding, source, stride, vertices, &Vertex::texCoord1);
    }
}

void VertexAssembler::DecodeWritten()
{
    // Resets every vertex, so that attributes the draw lacks read as zeros and opaque white
    // instead of the last draw's values.
    m_vertices.assign(m_vertexCount, Vertex{});
    const uint8_t* written = m_written.data();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Attribute& attribute = m_attributes[slot];
        if (attribute.type == GXAttrType::Direct) {
            Decode(slot, written, m_vertexSize, m_vertices);
        } else if (attribute.type == GXAttrType::Index16 && attribute.array) {
            // Each vertex brings its own index, so elements are decoded singly and the stride no
            // longer matters.
            for (size_t i = 0; i < m_vertexCount; ++i) {
                const size_t index = Read<uint16_t>(written + i * m_vertexSize);
                Decode(slot, attribute.array + index * attribute.stride, 0, {&m_vertices[i], 1});
            }
        }
        // Moves to the next attribute within the first vertex. This must also happen for an
        // attribute that was not decoded, or the later ones would be read from the wrong offset.
        written += WrittenSize(attribute);
    }
}

void VertexAssembler::DecodeArrays(uint32_t first, uint32_t count)
{
    m_vertices.assign(count, Vertex{});
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Attribute& attribute = m_attributes[slot];
        if (attribute.type == GXAttrType::Index16 && attribute.array)
            Decode(slot, attribute.array + first * attribute.stride, attribute.stride, m_vertices);
    }
}

template <typename VertexAt>
Mesh VertexAssembler::Finish(VertexAt vertexAt)
{
    m_triangles.clear();
    const auto add = [&](uint32_t first, uint32_t second, uint32_t third) {
        const uint32_t a = vertexAt(first), b = vertexAt(second), c = vertexAt(third);
        // Compares places in m_vertices, so this drops triangles where indices were kept. Vertices
        // decoded from written bytes all have places of their own.
        if (a == b || b == c || a == c)  // the stitches between strips
            return;
        m_triangles.push_back(a);
        m_triangles.push_back(b);
        m_triangles.push_back(c);
    };

    switch (m_primitive) {
    case GXPrimitive::Quads:
        // Adding to n, rather than subtracting from the unsigned count, keeps counts below four
        // from wrapping. Leftover vertices are ignored: ten make two quads.
        for (uint32_t n = 0; n + 4 <= m_vertexCount; n += 4) {
            add(n, n + 1, n + 2);
            add(n, n + 2, n + 3);
        }
        break;
    case GXPrimitive::Triangles:
        for (uint32_t n = 0; n + 3 <= m_vertexCount; n += 3)
            add(n, n + 1, n + 2);
        break;
    case GXPrimitive::TriangleStrip:
        // Every odd triangle swaps its first two vertices to keep the winding: 0, 1, 2 is followed
        // by 2, 1, 3.
        for (uint32_t n = 0; n + 3 <= m_vertexCount; ++n)
            add(n + n % 2, n + 1 - n % 2, n + 2);
        break;
    }
    m_vertexCount = 0;
    return {m_vertices, m_triangles};
}

}  // namespace host
