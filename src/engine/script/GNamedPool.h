#pragma once

#include "engine/core/containers/CFixedList.h"
#include "engine/core/containers/CHashTable_Dynamic.h"

#include <cstdint>
#include <string_view>

class GSceneRoot;

/// Up to N scripts or sequences of one scene root, under unique names that ignore case. They never move.
template <class Asset, int32_t N>
class GNamedPool {
public:
    explicit GNamedPool(GSceneRoot& root) : m_root(root)
    {
        m_names.Init(kMainHeapHooks);
        m_names.Create(2 * N);
    }

    GSceneRoot& GetRoot() const { return m_root; }

    /// A new, empty asset; null when all N exist. A name that is taken gets a number.
    Asset* Create(std::string_view name)
    {
        Asset* asset = m_assets.Add();
        if (!asset)
            return nullptr;
        char unique[kEngineNameSize];
        SetEngineName(unique, name);
        MakeEngineNameUnique(unique, [this](const char* candidate) { return Find(candidate) != nullptr; });
        asset->Init(m_root, unique);
        m_names.storeData(asset->GetName(), asset);
        return asset;
    }

    Asset* Find(std::string_view name) const { return m_names.getData(name); }

    void DeleteAll()
    {
        for (Asset& asset : m_assets)
            asset.Delete();
        m_assets.Clear();
        m_names.Clear();
    }

    auto begin() { return m_assets.begin(); }
    auto end() { return m_assets.end(); }

private:
    GSceneRoot& m_root;
    CFixedList_Static<Asset, N> m_assets;
    CHashTable_Dynamic<Asset*> m_names;
};
