#pragma once

#include "graphics/geometry/AnimationSet.h"

#include <vector>

/// Owns the animation sets. Destroying one moves the later sets down by one.
class ZRAnimationMgr {
public:
    /// Loads a ".bin" file of "DATA_WII/ANIMS", also when a set of that name exists, and tells its index.
    bool LoadAnimationSet(const char* device, const char* setName, const char* fileName, int32_t* index = nullptr);

    /// Gives up one reference, and destroys the set with the last. A set that nobody has claimed stays.
    bool UnloadAnimationSet(AnimationSet* set);
    bool UnloadAll();

    /// The earliest set of that name. Null, with an index of -1, when there is none.
    AnimationSet* FindSet(std::string_view name, int32_t* index = nullptr) const;

    /// Null for an index outside the list.
    AnimationSet* FindSet(int32_t index) const;

private:
    std::vector<std::unique_ptr<AnimationSet>> m_sets;
};
