/*
 * Turns names into handles of two indices, and handles back into textures. What is loaded or
 * created here joins the set for single files, where later requests by name can find it.
 */
#include "engine/services/ITextureMan.h"

#include "engine/core/GTweak.h"
#include "graphics/texture/ZRTextureMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/ZRFileIO.h"
#include "platform/util/Report.h"

#include <string>

Texture* ITexture::Get() const
{
    // Looked up anew on each call, because the handle holds indices and no pointer.
    return IsValid() ? g_App->textureMgr->GetTexture(m_setID, m_id) : nullptr;
}

int32_t ITexture::GetWidth() const
{
    const Texture* texture = Get();
    return texture ? texture->GetWidth() : 0;
}

int32_t ITexture::GetHeight() const
{
    const Texture* texture = Get();
    return texture ? texture->GetHeight() : 0;
}

bool ITextureMan::getTexture(const char* name, ITexture& texture) const
{
    ZRTextureMgr& textures = *g_App->textureMgr;
    if (textures.GetTexture(name, &texture.m_setID, &texture.m_id))
        return true;
    // The name "sky" becomes "Textures/sky.tga".
    const std::string path = std::string("Textures/") + name + ".tga";
    const ContentNamedLookup fromContent;
    return textures.AddTextureToSet(kSingleFilesTextureSet, textures.LoadTextureTGA(path.c_str(), kDataFolder, name),
                                    &texture.m_setID, &texture.m_id);
}

void ITextureMan::createRenderTexture(const char* name, uint16_t width, uint16_t height, ITexture& texture) const
{
    ZRTextureMgr& textures = *g_App->textureMgr;
    // Only the set for single files is searched, so a texture of the same name in another set is
    // not taken for the render target.
    if (textures.GetTexture(kSingleFilesTextureSet, name, &texture.m_setID, &texture.m_id))
        return;
    auto created = textures.CreateTexture(name, {.width = width, .height = height, .target = _TEXTURE_TARGET::Render});
    textures.AddTextureToSet(kSingleFilesTextureSet, std::move(created), &texture.m_setID, &texture.m_id);
}
