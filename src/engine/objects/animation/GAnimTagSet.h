#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/services/animation/IAnimLink.h"

/// Attaches scripts of its own scene to frames of one library's animations, for every object that plays them.
/// The lists come from the set's custom block.
struct GAnimTagSet : GRecord {
    static constexpr const char* m_cSetName = "AnimTagSet";
    static const GDataSetCallbacks m_callbacks;

    char libraryName[32] = {};  ///< "animset".
    HeapArray<SAnimTagList> lists;
    CHashTable_Dynamic<const SAnimTagList*> names;  ///< The first 512 lists.
};

inline GPools<GAnimTagSet, 2> g_animTagSet;

class GFn_AnimTagSet : public GFunctionSetOf<GAnimTagSet, GSetType::AnimTagSet, 1> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register() { Bind("animset", Data().libraryName); }
    void HandleCustomTag(const GCustomTag& tag);

    /// Frees the lists. Links that had one play on without tags.
    void Destroy();

    /// Null when the animation has no list. Case is ignored.
    const SAnimTagList* GetTags(std::string_view animation) const { return Data().names.getData(animation); }
};

/// The tags for an animation that starts in `root`. In each scope only the first tag set for the library is asked, and
/// what a sibling scope has replaces what `root` has.
const SAnimTagList* GFindAnimTags(GSceneRoot& root, std::string_view library, std::string_view animation);
