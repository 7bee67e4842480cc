/*
 * Keeps animation libraries shared by name and turns an object's links into bone matrices. Each
 * frame, a link's time moves and its tags' scripts run; then the weighted links are blended into
 * the skeleton's frames, and those become model and skin matrices. A script may change or drop the
 * very link being updated, so links are reached through IAnimLinkRef and looked up again
 * afterwards. Stream calls go on to g_animStream.
 */
#include "engine/services/animation/IAnimationMan.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "engine/objects/animation/GSkeletal.h"
#include "engine/script/GScript.h"
#include "engine/services/animation/AnimationStream.h"
#include "engine/services/animation/PoseBlender.h"
#include "graphics/geometry/ZRAnimationMgr.h"
#include "platform/core/ZRApp.h"
#include "platform/storage/Device.h"
#include "platform/util/math/BBox.h"

#include <cstring>
#include <string>

namespace {

/// A link that weighs no more than this runs no tags.
constexpr float kTagWeight = 0.4f;

constexpr float kFar = 999999.0f;

AnimationSet* LoadLibrary(const char* name, const char* file)
{
    int32_t index;
    ZRAnimationMgr& manager = *g_App->animationMgr;
    return manager.LoadAnimationSet(kDiscDevice, name, file, &index) ? manager.FindSet(index) : nullptr;
}

/// False when the link has stopped at its end.
bool AdvanceTime(IAnimLink& link, float length, float dt)
{
    const bool loops = link.flags & kAnimLoop;
    if (link.flags & kAnimReverse) {
        link.time -= link.speed * dt;
        if (!(link.time < 0.0f))  // a time that is not a number plays on where it is
            return true;
        // Here a loop keeps the overshoot: with a length of 30, going 3 frames back from 1 gives
        // -2 and plays on at 28.
        link.time = loops ? link.time + length : 0.0f;
    } else {
        link.time += link.speed * dt;
        if (!(link.time >= length))
            return true;
        link.time = loops ? 0.0f : length;  // The overshoot is dropped, so every round shows its first frame.
    }
    // The jump at the wrap is no travel. With the old position kept, a walk that covers 2 units a
    // round would give a step of -2 here.
    if (loops)
        link.lastRootPosition.reset();
    return loops;
}

/// False when a script has restarted or dropped the link.
bool RunTags(const IAnimLinkRef& reference, GObjectRef object)
{
    IAnimLink* link = reference.Get();
    // Cleared before any script runs, so finding it set afterwards means that a script has started
    // the link anew.
    link->flags &= ~kAnimStarted;
    const SAnimTagList* const list = link->tags;
    const float time = link->time;
    const float previousTime = link->previousTime;
    const bool forward = time >= previousTime;

    for (const SAnimTag& tag : list->tags) {
        const auto start = static_cast<float>(tag.startFrame);
        const bool reached = start <= time;
        // A tag at 10 with count 1 runs when time goes from 9.5 to 10.2, and again on the way to
        // 10.9, as 11 > 10.2. After a wrap from 29 to 0, a tag at 28 with count 5 still runs, as
        // 33 > 29.
        const bool unfinished = start + static_cast<float>(tag.frameCount) > previousTime;
        if (forward && !reached)
            break;
        // Playing in reverse counts as wrapping round, so it runs the tags that lie ahead at every update.
        if (!tag.script || !(unfinished || (reached && !forward)))
            continue;

        tag.script->ExecuteScript(object, nullptr);
        // The old pointer may be stale by now. Another playback in the same place shows by its
        // tags or by kAnimStarted, and the loop must then end, because `list` and the times belong
        // to the old one.
        link = reference.Get();
        if (!object || !link || link->tags != list || (link->flags & kAnimStarted))
            return false;
    }
    return true;
}

SBoneFrame Sample(const SAnimTrack& track, float time)
{
    const auto& [positions, rotations] = track;
    const SKeySpan p = FindKeys(positions.size(), time, [&track](size_t key) { return track.positions[key].frame; });
    const SKeySpan r = FindKeys(rotations.size(), time, [&track](size_t key) { return track.rotations[key].frame; });
    return {Interpolate(positions[p.previous].position, positions[p.next].position, p.fraction),
            Interpolate(rotations[r.previous], rotations[r.next], r.fraction)};
}

void BlendAnimation(const SAnimData* animation, PoseBlender& pose)
{
    // An object's second library may have been made for a smaller skeleton.
    const auto tracks = static_cast<int32_t>(animation ? animation->tracks.size() : 0);
    // Every bone gets a Blend or a Skip, so the first link leaves nothing of the previous pose.
    // Without an animation it puts all bones at rest.
    for (int32_t bone = 0; bone < pose.BoneCount(); ++bone) {
        if (bone < tracks && pose.Moves(bone))
            pose.Blend(bone, Sample(animation->tracks[bone], pose.Link().time));
        else
            pose.Skip(bone);
    }
}

}  // namespace

IAnimLink* IAnimLinkRef::Get() const
{
    const GFn_Skeletal skeletal(owner.Get());
    IAnimLayer* links = skeletal ? &skeletal.Data().layers[layer] : nullptr;
    return links && links->IsInUse(index) ? links->GetAt(index) : nullptr;
}

bool IAnimationMan::GetAnimLib(const char* name, ISkeleton* skeleton, IAnimationSet& set) const
{
    if (name[0] == '\0')
        return false;
    AnimationSet* library = g_App->animationMgr->FindSet(name);
    return Claim(library ? library : LoadLibrary(name, name), skeleton, set);
}

bool IAnimationMan::GetSceneAnimLib(const char* name, ISkeleton* skeleton, IAnimationSet& set) const
{
    if (name[0] == '\0')
        return false;
    AnimationSet* library = g_App->animationMgr->FindSet(name);
    // For the scene "A_Town", the library "Run" is loaded from "Town/Run". Without an underscore
    // in the scene's name nothing is loaded, and only a library already there can be given.
    if (const char* separator = std::strchr(g_pWorldRoot->GetName(), '_'); separator && !library)
        library = LoadLibrary(name, (std::string(separator + 1) + '/' + name).c_str());
    return Claim(library, skeleton, set);
}

// `set` should come in empty: its pointer is overwritten, and a reference it held is not given up.
bool IAnimationMan::Claim(AnimationSet* library, ISkeleton* skeleton, IAnimationSet& set)
{
    if (!library)
        return false;
    if (skeleton)
        skeleton->SetData(*library);
    set.m_set = library;
    ++library->referenceCount;
    return true;
}

bool IAnimationMan::RemoveAnimLib(IAnimationSet& set) const
{
    return set.IsLoaded() && g_App->animationMgr->UnloadAnimationSet(std::exchange(set.m_set, nullptr));
}

bool IAnimationMan::UpdateAnimLink(const IAnimLinkRef& reference, const IAnimationSets& sets, float dt,
                                   GObject& object) const
{
    IAnimLink* link = reference.Get();
    if (!link)
        return false;

    const IAnimId id = link->animation;
    const int32_t length =
        id.IsStreamed() ? g_animStream.GetFrameCount(id.set) : sets[id.set].GetLastAnimFrame(id.index);
    if (id.IsStreamed())
        link->flags = g_animStream.IsPaused() ? link->flags | kAnimPaused : link->flags & ~kAnimPaused;

    bool playing = true;
    if (!(link->flags & kAnimPaused)) {
        playing = AdvanceTime(*link, static_cast<float>(length), dt);
        if (link->tags && link->weight > kTagWeight) {
            // RunTags stands first so that tags also run in the update that reaches the end. If a
            // script restarted or dropped the link, the answer is true, since the end belonged to
            // the old playback.
            playing = !RunTags(reference, &object) || playing;
            link = reference.Get();
        }
    }
    if (link)
        link->previousTime = link->time;
    return playing;
}

void IAnimationMan::UpdateSkeleton(IAnimLayers& layers, const IAnimationSets& sets, ISkeleton& skeleton,
                                   Vector3* rootDelta) const
{
    if (rootDelta)
        *rootDelta = Vector3::ZERO;
    if (!skeleton.IsBound())
        return;

    bool first = true;
    for (IAnimLayer& layer : layers) {
        for (IAnimLink& link : layer) {
            if (link.weight <= 0.0f)
                continue;
            // Weightless links were passed over above, so they cannot take the first place. If no
            // link has weight, the old frames stay.
            const bool replaces = std::exchange(first, false);
            if (link.animation.IsStreamed()) {
                UpdateSkeleton_Helper(g_animStream, skeleton, skeleton.m_frames, link, replaces, rootDelta);
            } else {
                PoseBlender pose(skeleton, skeleton.m_frames, link, replaces, rootDelta);
                BlendAnimation(sets[link.animation.set].GetAnim(link.animation.index), pose);
            }
        }
    }
}

void IAnimationMan::ExpandSkeleton(ISkeleton& skeleton, BBox& bounds) const
{
    if (!skeleton.IsBound())
        return;

    // The box starts inside out so that bones can only widen it; without bones it stays so.
    bounds = {{kFar, kFar, kFar}, {-kFar, -kFar, -kFar}};
    for (size_t i = 0; i < skeleton.m_bones.size(); ++i) {
        SBone& bone = skeleton.m_bones[i];
        Matrix4& model = skeleton.m_modelMatrices[i];
        model = skeleton.m_frames[i].rotation.ToMatrix();
        model.Position() = skeleton.m_frames[i].position;
        model.CatMatrix(bone.rest);
        // Parents come before their children, so the parent's matrix is already the one of this
        // call.
        if (bone.parent != ISkeleton::kNoBone)
            model.CatMatrix(skeleton.m_modelMatrices[bone.parent]);

        // The bones belong to the library, so the object expanded last overwrites this;
        // m_modelMatrices keeps each object's own.
        bone.model = model;
        skeleton.m_skinMatrices[i] = bone.inverseBind * model;
        bounds.ExpandIfNeeded(model.Position());
    }
}

bool IAnimationMan::StartStream(const char* name) const
{
    return g_animStream.StartStream(name);
}

void IAnimationMan::StopStream() const
{
    g_animStream.StopStream();
}

// Streamed links take the pause over at their next UpdateAnimLink, which copies it into their
// flags.
void IAnimationMan::PauseStream() const
{
    g_animStream.Pause();
}

void IAnimationMan::ResumeStream() const
{
    g_animStream.Resume();
}

void IAnimationMan::ToggleStream() const
{
    if (g_animStream.IsPaused())
        ResumeStream();
    else
        PauseStream();
}

void IAnimationMan::UpdateStreams() const
{
    g_animStream.Update();
}
