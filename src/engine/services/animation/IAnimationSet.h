#pragma once

#include "graphics/geometry/AnimationSet.h"

#include <array>

/// A reference to a loaded animation library, from IAnimationMan::GetAnimLib until RemoveAnimLib.
/// An empty one has no name and no animations.
class IAnimationSet {
public:
    bool IsLoaded() const { return m_set != nullptr; }
    const AnimationSet* Get() const { return m_set; }
    /// For binding a skeleton, which writes its pose into the library's.
    AnimationSet* Get() { return m_set; }

    const char* GetName() const { return m_set ? m_set->GetName() : ""; }
    int32_t GetAnimCount() const { return m_set ? m_set->GetAnimationCount() : 0; }

    /// -1 when there is no such animation.
    int32_t GetAnimIndex(std::string_view name) const
    {
        int32_t index = -1;
        if (m_set)
            m_set->GetAnimationByName(name, &index);
        return index;
    }

    // An index that is not in the library gives null or 0.
    const SAnimData* GetAnim(int32_t index) const { return m_set ? m_set->GetAnimationByIndex(index) : nullptr; }
    const char* GetAnimName(int32_t index) const { return GetAnim(index) ? GetAnim(index)->name : nullptr; }
    int32_t GetLastAnimFrame(int32_t index) const { return GetAnim(index) ? GetAnim(index)->lastFrame : 0; }

private:
    friend class IAnimationMan;

    AnimationSet* m_set = nullptr;
};

/// The libraries of one object, by slot.
using IAnimationSets = std::array<IAnimationSet, 2>;
