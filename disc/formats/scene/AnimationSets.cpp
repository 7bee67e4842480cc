// The custom block of the AnimTagSet set.

#include "disc/formats/ByteWriter.h"
#include "disc/formats/Require.h"
#include "disc/formats/scene/Scene.h"

#include <algorithm>

namespace disc::scene {

// Stores the number of animations, then for each its name, its number of tags and the tags
// themselves. The set is added together with its block, because the encoder refuses a block
// without one.
Object& Object::AnimationTags(std::string_view library, std::vector<TaggedAnimation> animations)
{
    constexpr size_t kMaxNameLength = 31;

    ByteWriter block;
    block.U32(std::ssize(animations));
    for (auto& [name, tags] : animations) {
        Require(name.size() <= kMaxNameLength, Name() + ": the animation's name " + name + " is too long");
        // The stable sort keeps tags of the same frame in the order given.
        std::stable_sort(tags.begin(), tags.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
        block.PaddedString(name).U32(std::ssize(tags));
        for (const AnimationTag& tag : tags)
            block.U32(tag.frame).U32(tag.frameCount).PaddedString(tag.script);
    }
    return With("AnimTagSet", {{"animset", library}}).CustomBlock("AnimTagSet", block.Data());
}

}  // namespace disc::scene
