/*
 * Loads lists that tie scripts to animation frames, and finds the list for an animation when it
 * starts. Playing links hold plain pointers to these lists, so Destroy first clears the pointers
 * in all skeletal records and only then frees the memory. A custom block goes through Destroy too,
 * before its contents are read. The lookup goes by library name through a scene's objects, then
 * through those of its siblings.
 */
#include "engine/objects/animation/GAnimTagSet.h"

#include "engine/core/GSceneRoot.h"
#include "engine/objects/animation/GSkeletal.h"
#include "engine/script/SceneFileFields.h"
#include "platform/util/String.h"

namespace {

constexpr int32_t kNameSlots = 512;

// The least that each takes of the custom block.
constexpr size_t kListSize = 8;
// Two numbers of 4 bytes each and a padded string, which takes at least 4.
constexpr size_t kTagSize = 12;

/// A negative count stands for none.
int32_t ReadCount(ByteReader& in, size_t recordSize)
{
    const int32_t count = std::max(in.I32(), 0);
    // Dividing what remains avoids the overflow that multiplying a huge count could cause. With
    // 100 bytes left and 12 for each tag, 8 tags pass and 9 are refused. The count is not negative
    // here, so the cast keeps its value.
    const bool fits = static_cast<size_t>(count) <= in.Remaining() / recordSize;
    return in.Require(fits, "a tag set has more entries than the file holds") ? count : 0;
}

void ReadList(ByteReader& in, const GSceneRoot& root, SAnimTagList& list)
{
    in.Require(String::Copy(list.name, in.PaddedString()), "an animation's name has more than 31 characters");
    // Braced initializers are evaluated from left to right, which keeps the three reads in file
    // order. The script's name is resolved in the scene root of the tag set, not in that of the
    // object playing the animation.
    for (SAnimTag& tag : Allocate(in, list.tags, ReadCount(in, kTagSize)))
        tag = {.startFrame = in.I32(), .frameCount = in.I32(), .script = root.GetScript(in.PaddedString())};
}

const SAnimTagList* FindTagsIn(GSceneRoot& root, std::string_view library, std::string_view animation)
{
    for (GObject& object : root.GetObjectList()) {
        if (const GFn_AnimTagSet set(object); set && set.Data().libraryName == library)
            return set.GetTags(animation);
    }
    return nullptr;
}

/// Global and spawned objects outlive the scene whose tags they may be playing.
void TakeFromLinks(GMemoryRange lists)
{
    for (auto& pool : g_skeletal) {
        for (GSkeletal& skeletal : pool) {
            for (IAnimLayer& layer : skeletal.layers) {
                // Only pointers into the given range are cleared; a link playing with another
                // set's tags keeps them.
                for (IAnimLink& link : layer)
                    link.tags = lists.Contains(link.tags) ? nullptr : link.tags;
            }
        }
    }
}

void GAnimTagSet_Register(GObject& object, GDataSet& set)
{
    GFn_AnimTagSet(object, set).Register();
}

void GAnimTagSet_Destroy(GObject& object, GDataSet& set)
{
    GFn_AnimTagSet(object, set).Destroy();
}

void GAnimTagSet_HandleCustomTag(GObject& object, GDataSet& set, const GCustomTag& tag)
{
    GFn_AnimTagSet(object, set).HandleCustomTag(tag);
}

}  // namespace

const GDataSetCallbacks GAnimTagSet::m_callbacks = {
    .Register = GAnimTagSet_Register,
    .GetPriority = GFn_AnimTagSet::GetPriority,
    .Destroy = GAnimTagSet_Destroy,
    .HandleCustomTag = GAnimTagSet_HandleCustomTag,
};

void GFn_AnimTagSet::HandleCustomTag(const GCustomTag& tag)
{
    if (!tag.readFrom)
        return;
    ByteReader& in = *tag.readFrom;
    GAnimTagSet& set = Data();

    Destroy();
    set.names.Create(kNameSlots);
    for (SAnimTagList& list : Allocate(in, set.lists, ReadCount(in, kListSize))) {
        ReadList(in, *set.owner->GetRoot(), list);
        // The table keeps the list's address. That holds because the array already has its full
        // size before the loop and is not resized afterwards. The name must have been read by now,
        // as it is the key.
        set.names.storeData(list.name, &list);
    }
}

void GFn_AnimTagSet::Destroy()
{
    GAnimTagSet& set = Data();
    // Has to come before the lists are released, while their address range is still known.
    TakeFromLinks(GMemoryRange::Of(set.lists.data(), set.lists.size() * sizeof(SAnimTagList)));
    set.names.Destroy();
    set.lists = {};
}

const SAnimTagList* GFindAnimTags(GSceneRoot& root, std::string_view library, std::string_view animation)
{
    const SAnimTagList* tags = FindTagsIn(root, library, animation);
    // The loop does not stop at a hit, so the last sibling with a list wins. A sibling that has
    // none leaves the earlier result in place.
    for (GSceneRoot* sibling : root.GetSiblings()) {
        if (const SAnimTagList* theirs = FindTagsIn(*sibling, library, animation))
            tags = theirs;
    }
    return tags;
}
