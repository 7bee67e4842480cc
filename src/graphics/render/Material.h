#pragma once

#include "graphics/Color.h"
#include "platform/util/math/Vector.h"

#include <span>
#include <string_view>

class Texture;
struct Matrix4;

/// Each type of pass stands for a fixed recipe of lighting and colour stages.
enum class PassType : int32_t {
    None = -1,
    Unlit = 0,       ///< Vertex colour times texture.
    Prelit = 1,      ///< The same. In a lit material the vertex colour also serves as the ambient light.
    VertexLit = 2,   ///< Lit vertex colour times texture.
    Toon = 3,        ///< The lighting picks a colour from the pass's texture.
    Specular = 5,    ///< Adds highlights where the first texture has alpha.
    Emboss = 9,      ///< Bumps from the texture's own relief.
    Projected = 10,  ///< Darkens by the alpha of the pass's texture, thrown from a projector.
    Warp = 11,       ///< Displaces the pass before it by the pass's texture.
    Environment = 12,
    PixelLit = 13,  ///< This and Refract set up lighting only, and leave their colour stage as it was.
    Refract = 19,
    ShadowReceiver = 26,  ///< As Projected, and preferred to it for the one projector matrix.
};

enum class ProjectionKind : int32_t { Perspective = 0, Orthographic = 1 };

struct MaterialPass {
    PassType type = PassType::None;
    Texture* texture = nullptr;  ///< For Toon, Projected, Warp, Environment and ShadowReceiver.
    Color color = Color::Black;  ///< The colour of a highlight, or of full shadow on white.
    float weight = 0.5f;         ///< The strength of Emboss and Environment.
    Vector2 scroll{};            ///< Added to the texture coordinates.

    const Matrix4* projector = nullptr;  ///< The view matrix of what throws the texture. Not owned.
    ProjectionKind projectionKind = ProjectionKind::Perspective;
    int32_t orthoWidth = 100;
    int32_t orthoHeight = 75;
};

/// A named program of up to four passes.
class Material {
public:
    static constexpr size_t kMaxPasses = 4;

    /// Keeps the first 31 characters of the name.
    static Material* Create(std::string_view name, std::span<const PassType> passTypes);
    static void Destroy(Material* material) { delete material; }

    const char* GetName() const { return m_name; }
    std::span<const MaterialPass> Passes() const { return {m_passes, m_passCount}; }

    /// Any of the four, in use or not.
    MaterialPass& GetPass(size_t index) { return m_passes[index]; }

    /// The first pass of that type, or null.
    const MaterialPass* FindPass(PassType type) const;
    bool HasPass(PassType type) const { return FindPass(type) != nullptr; }

private:
    char m_name[32] = {};
    size_t m_passCount = 0;
    MaterialPass m_passes[kMaxPasses];
};
