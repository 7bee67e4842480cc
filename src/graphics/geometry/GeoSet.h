#pragma once

#include "graphics/geometry/Geo.h"
#include "platform/util/NamedList.h"

class FileReader;

/// The geometries of one file.
class GeoSet {
public:
    /// An empty set. Keeps the first 15 characters of the name.
    explicit GeoSet(std::string_view name);

    /// Fills the set from a geometry-set file. A failure has been reported, under `fileName`.
    bool Load(FileReader& file, const char* fileName, const char* textureSetName);

    const char* GetName() const { return m_name; }
    int32_t GetGeoCount() const { return m_geos.GetCount(); }

    /// Null for an index outside the set.
    Geo* GetGeoByIndex(int32_t index) const { return m_geos.Get(index); }

    /// Null, with an index of -1, when the set has no such geometry.
    Geo* GetGeoByName(std::string_view name, int32_t* index = nullptr) const { return m_geos.Find(name, index); }

    int32_t referenceCount = 0;  ///< The scenes that use the set. Their manager keeps the count and acts on it.
    uint32_t serial = 0;         ///< No other set that was ever loaded has the same.

private:
    char m_name[16] = {};
    NamedList<Geo> m_geos;
};
