#pragma once

#include "graphics/render/Light.h"
#include "graphics/render/ZRRender.h"
#include "graphics/render/hal/MeshDrawing.h"

/// Holds the current drawing state, and turns it into the hardware's when something is drawn. See ZRRender.
class HALRender {
public:
    /// The vertex format of every mesh and render list: floats, and a colour of four bytes.
    static constexpr int kFloatVertices = 0;

    HALRender();
    HALRender(const HALRender&) = delete;
    HALRender& operator=(const HALRender&) = delete;
    ~HALRender();

    bool Init();
    /// Unloads its own texture set, and then frees the null texture, which g_NullTexture no longer names.
    bool Shutdown();

    /// Describes the five vertex formats in use. Whoever draws with formats of their own calls it afterwards.
    static void SetVertexFormat();

    void CreateContext(RenderContext& context, const RenderStates& states);
    void DestroyContext(RenderContext& context);

    RenderContext* GetCurrentContext() const { return m_context; }
    RenderContext* SetCurrentContext(RenderContext* context);
    Material* GetCurrentMaterial() const { return m_material; }
    Material* SetCurrentMaterial(Material* material);
    void SetCurrentL2W(const Matrix4& localToWorld) { m_localToWorld = localToWorld; }
    void ClearCurrentL2W();
    void SetCurrentTexture(Texture* texture) { m_texture = texture; }
    void SetCurrentTextureWrapMode(_TEXTURE_WRAP_MODE mode) { m_wrapMode = mode; }

    void LockHardwareContext();
    void UnlockHardwareContext() { m_locked = false; }
    bool IsLocked() const { return m_locked; }

    void Render(const SubGeo& part);
    void Render(SubGeo& part, std::span<const Matrix4> bones, bool deform);

    void RenderListCreate(RenderListInfo& list, uint32_t primitives) const;
    void RenderListDestroy(RenderListInfo& list) const;
    void RenderListEnd(const RenderListInfo& list, uint32_t first, uint32_t count) const;
    void RenderListRender(const RenderListInfo& list, uint32_t count, uint32_t first);

    /// "fbtex", which holds the middle of the picture as it was when it was last drawn with.
    Texture* GetFrameBufferTexture() const { return m_frameBufferTexture; }

    /// Loads the texture of the first colour stage.
    void LoadFirstTexture(Texture& texture, _TEXTURE_WRAP_MODE wrapMode) const;

private:
    void SetPipelineState();
    void SetL2W() const;
    void Draw(const SubGeo& part, DrawFunction draw) { draw(*this, part); }
    void DrawSpecular(const SubGeo& part, DrawFunction draw);

    RenderContext m_builtInContext;
    LightContext m_noLights;
    Material* m_unlitMaterial = nullptr;
    std::unique_ptr<Texture> m_nullTexture;
    Texture* m_frameBufferTexture = nullptr;

    RenderContext* m_context = &m_builtInContext;
    Material* m_material = nullptr;
    Texture* m_texture = nullptr;
    _TEXTURE_WRAP_MODE m_wrapMode = _TEXTURE_WRAP_MODE::Repeat;
    Matrix4 m_localToWorld = Matrix4::MIDENTITY;

    bool m_locked = false;
    void (HALRender::*m_drawEntry)(const SubGeo&, DrawFunction) = &HALRender::Draw;
};
