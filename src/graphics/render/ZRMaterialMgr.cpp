/*
 * Keeps the materials in one list, searched by name from the front, and destroys whatever is left
 * in it at the end. CreateMaterial looks the name up first, so a second call with it adds nothing.
 */
#include "graphics/render/ZRMaterialMgr.h"

ZRMaterialMgr::~ZRMaterialMgr()
{
    for (Material* material : m_materials)
        Material::Destroy(material);
}

bool ZRMaterialMgr::Init()
{
    CreateMaterial("MatUnlit", PassType::Unlit);
    return true;
}

Material* ZRMaterialMgr::GetMaterial(std::string_view name) const
{
    for (Material* material : m_materials) {
        if (material->GetName() == name)
            return material;
    }
    return nullptr;
}

Material* ZRMaterialMgr::CreateMaterial(std::string_view name, std::initializer_list<PassType> passTypes)
{
    Material* material = GetMaterial(name);
    if (!material) {
        material = Material::Create(name, passTypes);
        // A material that the list could not take would have no owner, so it is destroyed at once.
        if (material && !m_materials.Append(material)) {
            Material::Destroy(material);
            return nullptr;
        }
    }
    return material;
}

void ZRMaterialMgr::DestroyMaterial(Material* material)
{
    if (const int32_t index = m_materials.IndexOf(material); index >= 0) {
        m_materials.Remove(index);
        Material::Destroy(material);
    }
}
