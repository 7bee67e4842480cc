#pragma once

#include "graphics/Color.h"

#include <cstdint>

/// What kind of thing is drawn, and how it meets the picture. Scene files store these numbers.
enum class GRenderMode : int32_t {
    // Geometries. In the first three modes a part whose texture has alpha is blended, back to front.
    Static = 0,
    Rigid = 1,
    Skinned = 2,
    RigidGlow = 3,
    SkinnedGlow = 4,

    // Primitive lists, by what their vertices hold besides a position.
    Normals = 5,
    NormalsTextured = 6,
    ColorsTextured = 7,
    Additive = 8,  ///< This and the next have colours and texture coordinates, and do not write depth.
    Blended = 9,
    Lines = 10,

    // Blended back to front. A geometry comes by its mode here through its texture.
    SortedStatic = 11,
    SortedRigid = 12,
    SortedSkinned = 13,
    SortedNormalsTextured = 14,
    SortedColorsTextured = 15,
};

enum class GLighting : int32_t {
    None = 0,
    Widget = 1,     ///< One fixed white light.
    Character = 2,  ///< The scene's first directional light, and the three point lights that matter most to the item.
};

/// Any other value, such as 7 to 9, which are set aside for a game's own materials, is drawn as NonLit.
enum class GMaterial : int32_t {
    PreLit = 0,  ///< Receives shadows.
    VertexLit = 1,
    PerPixelLit = 2,
    NonLit = 3,
    Refractive = 4,
    PreLitNoShadow = 5,
    VertexLitShadow = 6,  ///< Receives shadows.
};

/// How an item is to be drawn. The colour and the wireframe are handed on, but do not show on this console.
struct SDrawStyle {
    GRenderMode mode = GRenderMode::Static;
    GMaterial material = GMaterial::PreLit;
    GLighting lighting = GLighting::None;
    Color color = Color::White;
    float colorValue = 1.0f;
    bool wireframe = false;
    bool castShadow = false;  ///< Only the opaque parts of a geometry that does not glow cast one.
};
