#pragma once

#include "engine/services/render/IRenderingList.h"

/// Lends each camera a rendering list for the frame, and draws the lists in the order in which they were taken.
class IRenderingEngine {
public:
    static constexpr int32_t kListCount = 8;

    /// Readies the first list. The others get their memory when they are first used.
    void Init();
    void Shutdown();

    /// Null when all lists are taken. The target must last until the list has been drawn.
    IRenderingList* CreateRenderingList(const Matrix4& camera, IRenderTarget& target, const IViewPort& viewport,
                                        const GFrustum& frustum);
    /// Takes every list back.
    void Reset();

    void RenderAllLists();
    /// Draws the shadow map, the sky, the scene and the widgets.
    void RenderNow(IRenderingList& list);

private:
    void BeginTarget(const IRenderingList& list);

    IRenderingList m_lists[kListCount];
    int32_t m_used = 0;
    Texture* m_targetTexture = nullptr;  ///< The render texture that the latest list of this frame drew into.
    bool m_screenDrawn = false;          ///< Whether a list of this frame has drawn to the screen.
};
