#pragma once

#include "engine/core/GObjectRef.h"
#include "engine/services/animation/IAnimLink.h"
#include "engine/services/animation/IAnimationSet.h"

class BBox;

/// A link of an object's Skeletal set. Unlike a pointer it stays good across a script, which may move the set's record,
/// drop the link or remove the object.
struct IAnimLinkRef {
    /// Null when the link is gone.
    IAnimLink* Get() const;

    GObjectRef owner;
    int32_t layer;
    int32_t index;
};

/// Loads animation libraries, plays links and turns them into poses. In each frame an object calls UpdateAnimLink for
/// every link, then UpdateSkeleton, then ExpandSkeleton.
class IAnimationMan {
public:
    /// Takes a reference to the library, which is loaded from "DATA_WII/ANIMS" unless one of that name is there
    /// already, and binds the skeleton, if one is given, to it. False, and nothing changes, when it cannot be had.
    bool GetAnimLib(const char* name, ISkeleton* skeleton, IAnimationSet& set) const;
    /// The same, from the sub-folder that is named after the World's scene. Here too the name alone decides: while
    /// anything holds an earlier scene's library of that name, that is the one that is given.
    bool GetSceneAnimLib(const char* name, ISkeleton* skeleton, IAnimationSet& set) const;
    /// Gives the reference up; the library goes with its last. False for an empty one.
    bool RemoveAnimLib(IAnimationSet& set) const;

    /// Advances a link, and runs the scripts of the tags that it passes on `object`. False once it has played out.
    bool UpdateAnimLink(const IAnimLinkRef& link, const IAnimationSets& sets, float dt, GObject& object) const;

    /// Blends the links into the skeleton's frames. With a `rootDelta`, the root's travel over the ground since the
    /// last call goes there instead of into the pose.
    void UpdateSkeleton(IAnimLayers& layers, const IAnimationSets& sets, ISkeleton& skeleton, Vector3* rootDelta) const;

    /// Turns the frames into matrices, and bounds the bones' positions. Nothing happens to an unbound skeleton's box.
    void ExpandSkeleton(ISkeleton& skeleton, BBox& bounds) const;

    // The cut-scene stream: see AnimationStream.
    bool StartStream(const char* name) const;
    void StopStream() const;
    void PauseStream() const;
    void ResumeStream() const;
    void ToggleStream() const;
    void UpdateStreams() const;

    void Shutdown() const { StopStream(); }

private:
    static bool Claim(AnimationSet* library, ISkeleton* skeleton, IAnimationSet& set);
};
