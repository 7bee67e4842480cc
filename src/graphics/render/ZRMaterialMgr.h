#pragma once

#include "graphics/render/Material.h"
#include "platform/util/PointerList.h"

#include <initializer_list>

/// Owns the materials and finds them by their exact names. It can be used before Init.
class ZRMaterialMgr {
public:
    ZRMaterialMgr() = default;
    ZRMaterialMgr(const ZRMaterialMgr&) = delete;
    ZRMaterialMgr& operator=(const ZRMaterialMgr&) = delete;
    ~ZRMaterialMgr();

    /// Adds "MatUnlit".
    bool Init();

    /// Null if there is none of that name.
    Material* GetMaterial(std::string_view name) const;

    /// If the name is taken, the material that has it, unchanged.
    Material* CreateMaterial(std::string_view name, std::initializer_list<PassType> passTypes);
    Material* CreateMaterial(std::string_view name, PassType passType) { return CreateMaterial(name, {passType}); }

    /// Both ignore a material that the service does not hold.
    void DestroyMaterial(Material* material);
    void DestroyMaterial(std::string_view name) { DestroyMaterial(GetMaterial(name)); }

private:
    PointerList<Material> m_materials{16};
};
