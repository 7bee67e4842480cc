/*
 * Keeps the sprite lists and the default material that SpriteList::Add gives to its sprites, so
 * Init comes before the first Add.
 */
#include "graphics/sprite/ZRSpriteListMgr.h"

#include "graphics/render/ZRMaterialMgr.h"
#include "platform/core/ZRApp.h"

#include <utility>

bool ZRSpriteListMgr::Init()
{
    m_defaultMaterial = g_App->materialMgr->CreateMaterial("SpriteUnlit", PassType::Unlit);
    return true;
}

bool ZRSpriteListMgr::Shutdown()
{
    m_lists.clear();
    g_App->materialMgr->DestroyMaterial(std::exchange(m_defaultMaterial, nullptr));
    return true;
}

SpriteList* ZRSpriteListMgr::AddSpriteList(std::string_view name, std::unique_ptr<SpriteList> list)
{
    list->SetName(name.substr(0, 8));
    return m_lists.emplace_back(std::move(list)).get();
}

void ZRSpriteListMgr::RenderSpriteLists()
{
    for (const auto& list : m_lists) {
        if (list->enabled)
            list->Render();
        // Disabled lists flip too. No batch is open at this point, as Render flushes before it
        // returns.
        list->FlipFrame();
    }
}
