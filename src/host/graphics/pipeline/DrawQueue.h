#pragma once

#include "host/graphics/pipeline/DrawState.h"
#include "host/graphics/pipeline/Vertex.h"

#include <vector>

namespace host {

class FrameBuffer;

struct TextureBinding {
    uint32_t texture = 0;  ///< 0 for a map that the draw does not sample.
    uint32_t sampler = 0;

    bool operator==(const TextureBinding&) const = default;
};

/// What OpenGL has to be told before a draw, apart from the uniforms.
struct DrawSetUp {
    uint32_t program = 0;
    std::array<TextureBinding, kMaxMaps> maps;
    RasterState raster;

    bool operator==(const DrawSetUp&) const = default;
};

/// Gathers draws, merging each into the one before it when nothing differs, and hands them to the driver with one
/// update of each buffer.
class DrawQueue {
public:
    explicit DrawQueue(FrameBuffer& target);
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;
    ~DrawQueue();

    void Add(const DrawSetUp& setUp, const Uniforms& uniforms, const Mesh& mesh);

    /// Must be called before the frame buffer is read, and before an image that a queued draw samples is changed.
    void Flush();

private:
    struct Draw {
        DrawSetUp setUp;
        size_t uniforms;
        size_t firstIndex;
        size_t indexCount;
    };

    bool HasRoomFor(const Mesh& mesh) const;
    void Apply(const DrawSetUp& setUp, const DrawSetUp* previous) const;
    void Apply(const RasterState& raster) const;

    FrameBuffer& m_target;
    std::vector<Draw> m_draws;
    std::vector<Uniforms> m_uniforms;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;

    uint32_t m_vertexArray = 0;
    uint32_t m_vertexBuffer = 0;
    uint32_t m_indexBuffer = 0;
    uint32_t m_uniformBuffer = 0;
};

}  // namespace host
