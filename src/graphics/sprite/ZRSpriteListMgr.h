#pragma once

#include "graphics/sprite/SpriteList.h"

#include <vector>

/// Owns the sprite lists and draws them, in the order in which they were added.
class ZRSpriteListMgr {
public:
    /// Needs the material service.
    bool Init();

    /// Destroys every list.
    bool Shutdown();

    /// Takes the list over, and names it with the first 8 characters of `name`.
    SpriteList* AddSpriteList(std::string_view name, std::unique_ptr<SpriteList> list);

    /// Call once a frame.
    void RenderSpriteLists();

    Material* GetDefaultMaterial() const { return m_defaultMaterial; }

private:
    std::vector<std::unique_ptr<SpriteList>> m_lists;
    Material* m_defaultMaterial = nullptr;
};
