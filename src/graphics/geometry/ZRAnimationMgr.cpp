/*
 * Keeps animation sets in the order they were loaded, so an index is a position in the list. A set
 * is listed after it has been read in full, and the reference counts decide when
 * UnloadAnimationSet drops it.
 */
#include "graphics/geometry/ZRAnimationMgr.h"

#include "graphics/AssetFile.h"
#include "platform/core/ZRApp.h"
#include "platform/util/ByteReader.h"

#include <algorithm>

bool ZRAnimationMgr::LoadAnimationSet(const char* device, const char* setName, const char* fileName, int32_t* index)
{
    const std::string name = WithExtension(fileName, "bin");
    FileReader file(device, "DATA_WII/ANIMS", name.c_str());
    const FileData data = file ? file.ReadAll(g_App->secondHeap) : FileData();
    if (!data)
        return false;

    // The byte order is given explicitly, because this file is little-endian.
    ByteReader in(data.Bytes(), std::endian::little);
    auto set = std::make_unique<AnimationSet>(setName);
    if (!set->Read(in))
        return CheckAsset(in, name.c_str());

    // Taken before the set is added, the size is the new set's index: 2 when two are loaded.
    if (index)
        *index = static_cast<int32_t>(m_sets.size());
    m_sets.push_back(std::move(set));
    return true;
}

bool ZRAnimationMgr::UnloadAnimationSet(AnimationSet* set)
{
    // An unclaimed set goes from 0 to -1, which is not 0, so it stays.
    if (--set->referenceCount == 0)
        std::erase_if(m_sets, [set](const auto& listed) { return listed.get() == set; });
    return true;
}

bool ZRAnimationMgr::UnloadAll()
{
    // Reference counts are not consulted here.
    m_sets.clear();
    return true;
}

AnimationSet* ZRAnimationMgr::FindSet(std::string_view name, int32_t* index) const
{
    const auto set = std::find_if(m_sets.begin(), m_sets.end(), [&](const auto& s) { return s->GetName() == name; });
    const auto found = static_cast<int32_t>(set == m_sets.end() ? -1 : set - m_sets.begin());
    if (index)
        *index = found;
    return FindSet(found);
}

AnimationSet* ZRAnimationMgr::FindSet(int32_t index) const
{
    return index >= 0 && index < std::ssize(m_sets) ? m_sets[index].get() : nullptr;
}
