/*
 * Collects triangles on the CPU and draws them in batches. Add appends a mesh to shared vertex and
 * index lists and either extends the last draw or starts a new one; Flush uploads the lists and
 * replays the draws in order, setting only the state that differs from the draw before. A draw
 * refers to its uniforms and indices by position in those lists, so they are filled and cleared
 * together. The queue needs a current OpenGL context for its whole life.
 */
#include "host/graphics/pipeline/DrawQueue.h"

#include "host/graphics/GraphicsCounters.h"
#include "host/graphics/pipeline/FrameBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace host {
namespace {

// A queue that is this full is flushed, not grown.
constexpr size_t kDrawCapacity = 512;
constexpr size_t kVertexCapacity = 65536;
constexpr size_t kIndexCapacity = 3 * kVertexCapacity;

// While a buffer is bound, OpenGL reads these pointer arguments as byte offsets into it.
const void* BufferOffset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

// Types other than float are normalised, so a colour byte of 255 reaches the shader as 1.0. The
// call ties the attribute to the GL_ARRAY_BUFFER bound at that moment, so the vertex buffer must
// be bound first.
void DescribeAttribute(GLuint location, GLint components, GLenum type, size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
}

template <typename T>
void Upload(GLenum target, const std::vector<T>& contents)
{
    glBufferData(target, static_cast<GLsizeiptr>(contents.size() * sizeof(T)), contents.data(), GL_STREAM_DRAW);
}

// The alignment leaves padding at the end whose bytes mean nothing, so the comparison stops after
// fogRange, which must remain the last member. Comparing bytes tells 0.0 from -0.0; that merely
// costs a second entry.
bool AreSame(const Uniforms& left, const Uniforms& right)
{
    constexpr size_t kSizeWithoutPadding = offsetof(Uniforms, fogRange) + sizeof(Uniforms::fogRange);
    return std::memcmp(&left, &right, kSizeWithoutPadding) == 0;
}

void Switch(GLenum capability, bool on)
{
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

GLenum ToGl(GXBlendFactor factor)
{
    switch (factor) {
    case GXBlendFactor::One:
        return GL_ONE;
    case GXBlendFactor::SourceAlpha:
        return GL_SRC_ALPHA;
    case GXBlendFactor::InverseSourceAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    default:
        return GL_ZERO;
    }
}

void ApplyBlending(const RasterState& raster)
{
    const bool subtracts = raster.blend == GXBlendMode::Subtract;
    // One and Zero give the plain source, so blending can stay off with the same result.
    const bool replaces = raster.sourceFactor == GXBlendFactor::One && raster.destinationFactor == GXBlendFactor::Zero;
    Switch(GL_BLEND, subtracts || (raster.blend == GXBlendMode::Blend && !replaces));
    // Reverse subtract is destination minus source: 0.75 in the frame buffer and a source of 0.25
    // leave 0.5.
    glBlendEquation(subtracts ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD);
    glBlendFunc(subtracts ? GL_ONE : ToGl(raster.sourceFactor), subtracts ? GL_ONE : ToGl(raster.destinationFactor));

    // OpenGL numbers the logic operations and the comparisons in the same order as the console.
    Switch(GL_COLOR_LOGIC_OP, raster.blend == GXBlendMode::Logic);
    // InverseCopy, 12, thus lands on GL_COPY_INVERTED.
    glLogicOp(GL_CLEAR + static_cast<GLenum>(raster.logic));
    glColorMask(raster.colorUpdate, raster.colorUpdate, raster.colorUpdate, raster.alphaUpdate);
}

}  // namespace

DrawQueue::DrawQueue(FrameBuffer& target) : m_target(target)
{
    m_draws.reserve(kDrawCapacity);
    m_uniforms.reserve(kDrawCapacity);
    m_vertices.reserve(kVertexCapacity);
    m_indices.reserve(kIndexCapacity);

    // Nothing else uses these binding points, so they are bound once and for all.
    glGenVertexArrays(1, &m_vertexArray);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glGenBuffers(1, &m_uniformBuffer);
    glBindVertexArray(m_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The index buffer binding is part of the vertex array, which therefore has to be bound before
    // it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, m_uniformBuffer);
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 3, GL_FLOAT, offsetof(Vertex, normal));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(3, 2, GL_FLOAT, offsetof(Vertex, texCoord0));
    DescribeAttribute(4, 2, GL_FLOAT, offsetof(Vertex, texCoord1));
    glDisable(GL_DITHER);
}

DrawQueue::~DrawQueue()
{
    glDeleteBuffers(1, &m_uniformBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteVertexArrays(1, &m_vertexArray);
}

void DrawQueue::Add(const DrawSetUp& setUp, const Uniforms& uniforms, const Mesh& mesh)
{
    if (!HasRoomFor(mesh))
        Flush();

    // Only the latest block is compared, so uniforms that go A, B, A are stored three times.
    if (m_uniforms.empty() || !AreSame(uniforms, m_uniforms.back()))
        m_uniforms.push_back(uniforms);
    const size_t uniformsIndex = m_uniforms.size() - 1;
    // The new draw starts at the current end of the indices, so this must come before the mesh's
    // own are appended.
    if (m_draws.empty() || m_draws.back().uniforms != uniformsIndex || m_draws.back().setUp != setUp)
        m_draws.push_back({setUp, uniformsIndex, m_indices.size(), 0});
    m_draws.back().indexCount += mesh.triangles.size();

    // A mesh numbers its vertices from 0. With 100 vertices already queued, its triangle 0, 1, 2
    // becomes 100, 101, 102. The base has to be taken before the vertices are appended.
    const auto base = static_cast<uint32_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    const auto added = m_indices.insert(m_indices.end(), mesh.triangles.begin(), mesh.triangles.end());
    std::for_each(added, m_indices.end(), [base](uint32_t& index) { index += base; });
}

void DrawQueue::Flush()
{
    if (m_draws.empty())
        return;

    m_target.BeginDrawing();
    Upload(GL_ARRAY_BUFFER, m_vertices);
    Upload(GL_ELEMENT_ARRAY_BUFFER, m_indices);
    Upload(GL_UNIFORM_BUFFER, m_uniforms);

    // Null for the first draw, which makes it set its state in full instead of relying on what was
    // left since the last flush.
    const Draw* previous = nullptr;
    for (const Draw& draw : m_draws) {
        Apply(draw.setUp, previous ? &previous->setUp : nullptr);
        // The offset is a multiple of sizeof(Uniforms), and the 256-byte alignment of that type
        // keeps it valid for the driver.
        if (!previous || draw.uniforms != previous->uniforms)
            glBindBufferRange(GL_UNIFORM_BUFFER, 0, m_uniformBuffer,
                              static_cast<GLintptr>(draw.uniforms * sizeof(Uniforms)), sizeof(Uniforms));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       BufferOffset(draw.firstIndex * sizeof(uint32_t)));
        ++g_graphicsCounters.drawCalls;
        previous = &draw;
    }

    // Clearing keeps the vectors' capacity, so the next batch fills the same storage.
    m_draws.clear();
    m_uniforms.clear();
    m_vertices.clear();
    m_indices.clear();
}

bool DrawQueue::HasRoomFor(const Mesh& mesh) const
{
    return m_draws.size() < kDrawCapacity && m_vertices.size() + mesh.vertices.size() <= kVertexCapacity &&
           m_indices.size() + mesh.triangles.size() <= kIndexCapacity;
}

void DrawQueue::Apply(const DrawSetUp& setUp, const DrawSetUp* previous) const
{
    if (!previous || setUp.program != previous->program)
        glUseProgram(setUp.program);
    if (!previous || setUp.raster != previous->raster)
        Apply(setUp.raster);

    for (GLuint unit = 0; unit < kMaxMaps; ++unit) {
        const TextureBinding& binding = setUp.maps[unit];
        // A unit that the draw does not sample keeps its old binding. A later draw that does
        // sample it finds 0 in `previous` and binds afresh.
        if (binding.texture == 0 || (previous && binding == previous->maps[unit]))
            continue;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, binding.texture);
        glBindSampler(unit, binding.sampler);
    }
}

void DrawQueue::Apply(const RasterState& raster) const
{
    // The rectangles stay in the console's pixels while queued and are converted only here, as the
    // batch is drawn.
    const Rect viewport = m_target.ToPixels(raster.viewport);
    const Rect scissor = m_target.ToPixels(raster.scissor);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthRange(raster.nearDepth, raster.farDepth);
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);

    // Drawn upside down, a clockwise triangle is counter-clockwise: OpenGL's own idea of a front face.
    Switch(GL_CULL_FACE, raster.cull != GXCullMode::None);
    glCullFace(raster.cull == GXCullMode::Front ? GL_FRONT : GL_BACK);

    // With the depth test off OpenGL writes no depth either, whatever the mask says, which is the
    // rule that GXSetZMode states.
    Switch(GL_DEPTH_TEST, raster.depthCompare);
    // LessOrEqual, 3, counts up from GL_NEVER to GL_LEQUAL.
    glDepthFunc(GL_NEVER + static_cast<GLenum>(raster.depthFunction));
    glDepthMask(raster.depthUpdate);

    ApplyBlending(raster);
}

}  // namespace host
