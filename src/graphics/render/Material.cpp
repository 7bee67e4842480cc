/*
 * Builds materials as short ordered lists of passes and searches them by type.
 */
#include "graphics/render/Material.h"

#include "platform/util/String.h"

Material* Material::Create(std::string_view name, std::span<const PassType> passTypes)
{
    auto* material = new Material;
    String::Copy(material->m_name, name);
    for (const PassType type : passTypes) {
        // Types beyond the fourth are dropped silently: of six, the first four are kept.
        if (material->m_passCount < kMaxPasses)
            material->m_passes[material->m_passCount++].type = type;
    }
    return material;
}

const MaterialPass* Material::FindPass(PassType type) const
{
    for (const MaterialPass& pass : Passes()) {
        if (pass.type == type)
            return &pass;
    }
    return nullptr;
}
