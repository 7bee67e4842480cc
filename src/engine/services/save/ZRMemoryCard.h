#pragma once

#include "graphics/render/RenderTargetContext.h"
#include "platform/core/HeapArray.h"

#include <cstdint>

class GLoadSaveMan;

/// The engine's front end to the save service: it sets the service up, shows its popups, tells when an operation has
/// ended, and has two plain screens of its own.
class ZRMemoryCard {
public:
    explicit ZRMemoryCard(GLoadSaveMan& manager) : m_manager(manager) {}

    /// Starts the save service on system memory, and gives it and the controller alerts their popups' pictures.
    /// Also prepares a view of the whole screen for the save screens, which draw in 2D and do not use it.
    void Init();

    /// True in the one frame in which an operation has ended with a result that the manager knows, and has been told.
    bool CheckStatus();

    /// Replaces the payload with zeros and makes it the service's buffer. False, leaving it empty, without memory.
    bool ResizePayload(uint32_t size);

    /// One frame of the list of scene saves.
    void LoadDialog();

    /// One frame of a developer's menu of the service's operations.
    void DebugDialog();

    const _RenderTargetContext& GetRenderTarget() const { return m_renderTarget; }

    HeapArray<uint8_t> payload;  ///< The objects' data on its way to or from the service.

private:
    void DrawDebugMenu() const;
    void RunDebugItem() const;

    GLoadSaveMan& m_manager;
    _RenderTargetContext m_renderTarget;  ///< Of the screen, so it holds nothing to release.
    int32_t m_loadCursor = 0;
    int32_t m_debugCursor = 0;
    int32_t m_debugCard = 0;
    uint32_t m_debugFrames = 0;
};
