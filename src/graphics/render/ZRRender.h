#pragma once

#include "graphics/render/RenderListInfo.h"
#include "graphics/texture/Texture.h"
#include "platform/util/math/Matrix4.h"

#include <memory>
#include <span>

class HALRender;
class Material;
class SubGeo;

/// Draws meshes and render lists into the current render target, with the current contexts, material and lights.
///
/// For a batch that shares its state: make the render context, the material and the light context current, lock the
/// hardware context, then for each item set its matrix and draw it, and unlock.
class ZRRender {
public:
    ZRRender();
    ~ZRRender();

    /// Needs the texture service.
    bool Init();
    bool Shutdown();

    bool CreateContext(RenderContext* context, const RenderStates& states);

    /// If it was current, the built-in context takes over.
    bool DestroyContext(RenderContext* context);

    /// The setters answer the previous one. Null selects the built-in one, which is unlit.
    RenderContext* GetCurrentContext() const;
    RenderContext* SetCurrentContext(RenderContext* context);
    Material* GetCurrentMaterial() const;
    Material* SetCurrentMaterial(Material* material);

    /// The local-to-world matrix.
    void SetCurrentL2W(const Matrix4& localToWorld);
    void ClearCurrentL2W();

    /// For render lists; a mesh brings its own texture. Null selects g_NullTexture.
    void SetCurrentTexture(Texture* texture);
    void SetCurrentTextureWrapMode(_TEXTURE_WRAP_MODE mode);

    // These do nothing on this console.
    void SetCurrentTextureFilter(_TEXTURE_FILTER) {}
    void SetWireframe(bool) {}

    /// Kept for the draws that follow, which do not show it on this console. It starts as white.
    void SetMasterColor(const Color& color) { m_masterColor = color; }
    const Color& GetMasterColor() const { return m_masterColor; }

    /// Loads the hardware's state now, also when already locked, and spares later draws from doing so.
    void LockHardwareContext();
    void UnlockHardwareContext();
    bool GetLockStatus() const;

    void Render(SubGeo* part);

    /// Draws a skinned part, and loads the hardware's state whether locked or not. Without `deform` the part keeps the
    /// pose that it was last drawn in.
    void Render(SubGeo* part, std::span<const Matrix4> bones, bool deform);

    /// Lays the list out for the current context, and answers its buffer.
    uint8_t* RenderListCreate(RenderListInfo* list, uint32_t primitives);
    void RenderListDestroy(RenderListInfo* list);
    uint8_t* RenderListBegin(RenderListInfo* list);

    /// Ends the writing of `count` primitives from `first`, or with a count of 0 of them all.
    void RenderListEnd(RenderListInfo* list, uint32_t first = 0, uint32_t count = 0);

    /// Draws `count` primitives, but only under a context of the type Triangles. They start at `first` only in the
    /// sprites' format, colour with texture coordinates; every other starts at 0.
    void RenderListRender(const RenderListInfo* list, uint32_t count, uint32_t first = 0);

    HALRender* GetHAL() const { return m_hal.get(); }

private:
    Color m_masterColor = Color::White;
    std::unique_ptr<HALRender> m_hal;
};
