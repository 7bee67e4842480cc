#pragma once

#include "engine/core/containers/CFixedList.h"
#include "engine/core/containers/CHashTable_Dynamic.h"

#include <cstdint>
#include <string_view>

class GSceneRoot;

/// Up to N scripts or sequences of one scene root, under unique names that ignore case. They never move.
///
/// Its name table has no slots until ResetCreate, and finds nothing until then. `Hash` places the names in it.
template <class Asset, int32_t N, uint32_t (*Hash)(std::string_view) = EngineNameHash>
class GNamedPool {
public:
    explicit GNamedPool(GSceneRoot& root) : m_root(root) {}

    GSceneRoot& GetRoot() const { return m_root; }

    /// Frees the name table's slots, and takes later ones from the main heap.
    void Init() { m_names.Init(kMainHeapHooks); }

    /// Gives the name table 2N slots, and empties it.
    void ResetCreate() { m_names.Create(2 * N); }

    void Destroy()
    {
        DeleteAll();
        m_names.Destroy();
    }

    /// Rewrites a name that an asset has until none has it.
    void MakeNameUnique(char (&name)[kEngineNameSize]) const
    {
        MakeEngineNameUnique(name, [this](const char* candidate) { return Find(candidate) != nullptr; });
    }

    /// A new, empty asset; null when all N exist. A name that is taken gets a number.
    Asset* Create(std::string_view name)
    {
        Asset* asset = m_assets.Add();
        if (!asset)
            return nullptr;
        char unique[kEngineNameSize];
        SetEngineName(unique, name);
        MakeNameUnique(unique);
        asset->Init(m_root, unique);
        m_names.storeData(asset->GetName(), asset);
        return asset;
    }

    Asset* Find(std::string_view name) const { return m_names.getData(name); }

    /// Where the name stands in the name table; -1 when no asset has it.
    int32_t SlotOf(std::string_view name) const { return m_names.SlotOf(name); }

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
    CHashTable_Dynamic<Asset*, Hash> m_names;
};
