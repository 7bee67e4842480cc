#pragma once

#include "engine/services/render/IVertex.h"

#include <array>
#include <string_view>

class Material;
class Texture;
struct Matrix3;
struct RenderContext;
struct RenderListInfo;

/// Top left, top right, bottom left and bottom right, on the virtual screen.
using IQuad = std::array<IVertex, 4>;

/// How a text is to be drawn.
struct ITextStyle {
    std::string_view font;    ///< With an unknown name, the font that was used last.
    uint32_t formatting = 0;  ///< The font service's flags.
    Color color = Color::White;
    Vector2 scale{1.0f, 1.0f};
};

/// The engine's 2D layer. What it is given becomes sprites at once, and those last until the next StartScene.
///
/// A higher priority lies in front, and a quad lies 10 priorities behind a mesh or a text of the same one.
class GGuiMan {
public:
    enum class Blend { Alpha, Additive, Subtractive };

    static constexpr uint32_t kSpriteClass = 0x9001;

    static void AllocateManagedContexts();
    static void DestroyManagedContexts();
    /// Of meshes. Quads have contexts of their own, made alike.
    static RenderContext* GetContext(Blend blend);
    static RenderContext* GetQuadContext(Blend blend);

    void Init();

    /// Takes its sprites out of the picture.
    void StartScene();
    void EndScene() {}

    /// The list is not copied. Without a texture, a mesh or a quad is plain.
    void AddMesh(RenderListInfo& list, int32_t triangles, const Matrix3& matrix, int32_t priority, Texture* texture,
                 Blend blend);
    void AddQuad(std::string_view name, const IQuad& quad, int32_t priority, Texture* texture, Blend blend,
                 bool repeat);
    void AddText(int32_t priority, std::string_view text, const Vector2& position, const ITextStyle& style);

    /// For a list that is about to be freed: a load screen may still draw the last frame's sprites.
    void RemoveMesh(const RenderListInfo& list);

    /// Turns the frame's texts into sprites, and puts all sprites in order. The sprite-list service then draws them.
    void Render();

private:
    static RenderContext m_contexts[6];
};

inline GGuiMan g_guiMan;
