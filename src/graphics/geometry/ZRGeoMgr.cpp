/*
 * Loads geometry sets into a list of fixed capacity and searches them in list order. Init must
 * come first, as it makes that list. Loading numbers the sets and their parts from counters that
 * unloading does not turn back, so a serial can tell a reloaded set from its predecessor.
 */
#include "graphics/geometry/ZRGeoMgr.h"

#include "platform/storage/FileReader.h"
#include "platform/util/Report.h"

namespace {

constexpr int32_t kMaxSets = 99;
constexpr const char* kFolder = "DATA_WII/GEOS";

}  // namespace

bool ZRGeoMgr::Init()
{
    m_sets = NamedList<GeoSet>(kMaxSets + 1);
    return true;
}

bool ZRGeoMgr::Shutdown()
{
    m_sets.Clear();
    return true;
}

GeoSet* ZRGeoMgr::LoadGeoSet(const char* device, const char* setName, const char* fileName, const char* textureSetName)
{
    // Checked first, so that a full list costs no file access.
    if (m_sets.IsFull()) {
        Report("no room for the geometry set %s", setName);
        return nullptr;
    }

    const std::string name = WithExtension(fileName, "gse");
    FileReader file(device, kFolder, name.c_str());
    auto set = std::make_unique<GeoSet>(setName);
    if (!file || !set->Load(file, name.c_str(), textureSetName))
        return nullptr;

    // Numbers are given out after a successful load, so a failed one uses none. Sets of 3 and 2
    // parts get 0 to 2 and 3 to 4.
    for (int32_t i = 0; i < set->GetGeoCount(); ++i) {
        for (SubGeo& subGeo : set->GetGeoByIndex(i)->GetSubGeos())
            subGeo.sequenceNumber = m_subGeosLoaded++;
    }
    set->serial = m_setsLoaded++;
    return m_sets.Get(m_sets.Add(std::move(set)));
}

bool ZRGeoMgr::UnloadGeoSet(std::string_view setName)
{
    m_sets.Remove(setName);
    return true;
}

void ZRGeoMgr::ForgetTextures(const TextureSet& textures)
{
    for (int32_t set = 0; set < m_sets.GetCount(); ++set) {
        // The null for the index past the last geometry ends this loop.
        for (int32_t index = 0; Geo* geo = GetSet(set)->GetGeoByIndex(index); ++index) {
            for (SubGeo& part : geo->GetSubGeos())
                part.ForgetTextures(textures);
        }
    }
}

bool ZRGeoMgr::IsLoaded(uint32_t serial) const
{
    for (int32_t set = 0; set < m_sets.GetCount(); ++set) {
        if (m_sets.Get(set)->serial == serial)
            return true;
    }
    return false;
}

Geo* ZRGeoMgr::GetGeo(std::string_view name, int32_t* setIndex, int32_t* geoIndex) const
{
    int32_t set = 0;
    int32_t geo = -1;
    // A miss sets geo back to -1, so its sign tells afterwards whether the search succeeded. A
    // name found at index 4 of the second set gives set 1 and geo 4.
    while (set < m_sets.GetCount() && !m_sets.Get(set)->GetGeoByName(name, &geo))
        ++set;

    if (setIndex)
        *setIndex = geo < 0 ? -1 : set;
    if (geoIndex)
        *geoIndex = geo;
    return geo < 0 ? nullptr : m_sets.Get(set)->GetGeoByIndex(geo);
}
