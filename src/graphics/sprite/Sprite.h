#pragma once

#include "graphics/Color.h"
#include "graphics/texture/Texture.h"
#include "platform/util/math/Matrix4.h"

class Material;
struct RenderContext;
struct RenderListInfo;

enum SpriteFlags : uint32_t {
    kSpriteOwnCorners = 0x1,  ///< The corners do not follow from the position and the size.
    kSpriteCentred = 0x2,     ///< The position is the middle, not the top left corner.
    kSprite3D = 0x8,          ///< Drawn into the list's 3D render target.
    kSpriteMesh = 0x40,       ///< Draws a render list in place of a quadrilateral.
};

struct SpriteCorner {
    Vector3 position;
    Color color;
    Vector2 texCoord;
};

/// A textured quadrilateral of a SpriteList, which lends it out and takes it back.
struct Sprite {
    enum Corner { kTopLeft, kBottomLeft, kBottomRight, kTopRight };
    using Corners = std::array<SpriteCorner, 4>;

    static constexpr Vector3 kUnscaled{1.0f, 1.0f, 1.0f};

    /// Lays the corners out, then scales and turns them about the position. z is the depth: the deepest is drawn first.
    void SetPosition(const Vector3& to);
    void SetPosition(float x, float y, float z) { SetPosition({x, y, z}); }

    /// Both lay the corners out again.
    void SetWidth(float to);
    void SetHeight(float to);

    void SetColorAll(Color color);
    void SetColorAll(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { SetColorAll({r, g, b, a}); }
    void SetColorAAll(uint8_t alpha);

    /// Null selects the null texture.
    void SetTexture(Texture* to) { texture = to ? to : g_NullTexture; }

    uint32_t spriteClass = 0;  ///< Its owner's tag, by which SpriteList::DeleteClass finds it.
    uint32_t flags = 0;
    char name[8] = {};
    bool visible = true;

    Vector3 position{};
    float width = 0.0f;
    float height = 0.0f;
    Vector3 rotation{};  ///< Degrees about x, then y, then z. Like the scale, it takes effect with SetPosition.
    Vector3 scale = kUnscaled;
    Corners corners{};

    Texture* texture = g_NullTexture;
    _TEXTURE_WRAP_MODE wrapMode = _TEXTURE_WRAP_MODE::Clamp;
    Material* material = nullptr;
    RenderContext* renderContext = nullptr;

    struct {
        Matrix4 transform{};
        RenderListInfo* renderList = nullptr;
        uint32_t primitiveCount = 0;
    } mesh;
};
