#pragma once

#include "graphics/geometry/GeoSet.h"

/// Owns the geometry sets. Unloading one moves the later sets down by one.
class ZRGeoMgr {
public:
    bool Init();

    /// Unloads every set.
    bool Shutdown();

    /// Loads a ".gse" file of "DATA_WII/GEOS"; null on failure. Its textures must be loaded already: in the named
    /// texture set or, without a name, in any.
    GeoSet* LoadGeoSet(const char* device, const char* setName, const char* fileName,
                       const char* textureSetName = nullptr);

    /// Destroys the set, whatever its reference count.
    bool UnloadGeoSet(std::string_view setName);

    /// The texture set is about to be unloaded.
    void ForgetTextures(const TextureSet& textures);

    /// Null, with an index of -1, when there is no such set.
    GeoSet* FindSet(std::string_view name, int32_t* index = nullptr) const { return m_sets.Find(name, index); }

    /// Null for an index outside the list.
    GeoSet* GetSet(int32_t index) const { return m_sets.Get(index); }

    /// Whether the set with that serial is still there.
    bool IsLoaded(uint32_t serial) const;

    /// From the earliest set that has the name. Null, with indices of -1, when none has.
    Geo* GetGeo(std::string_view name, int32_t* setIndex = nullptr, int32_t* geoIndex = nullptr) const;

    /// This console draws from main memory, so nothing is ever cached.
    bool IsVRAMCache(const Geo*) const { return false; }
    bool CacheInVRAM(Geo*) { return false; }
    bool ReleaseVRAMCache(Geo*) { return false; }

private:
    NamedList<GeoSet> m_sets;
    uint32_t m_setsLoaded = 0;
    uint32_t m_subGeosLoaded = 0;
};
