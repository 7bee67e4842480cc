#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/services/animation/IAnimLink.h"
#include "engine/services/animation/IAnimationSet.h"
#include "platform/util/math/BBox.h"

/// Animates a skeleton, which skins the object's Mesh and can carry its children ("subObj" = "Skeletal*bone").
///
/// A library is loaded in the update after its name has changed. If nothing is playing then, its first animation starts
/// to loop.
struct GSkeletal : GRecord {
    static constexpr const char* m_cSetName = "Skeletal";
    static const GDataSetCallbacks m_callbacks;

    enum Slot { kGeneralLibrary, kSceneLibrary };

    // What a layer's current animation is when it names none.
    static constexpr IAnimId kNothingStarted{.set = -1, .index = -99};
    static constexpr IAnimId kNothingLeft{.set = -1, .index = -1};   ///< The layer's links have all ended.
    static constexpr IAnimId kStreamStopped{.set = -1, .index = 0};  ///< The stream that the layer played has stopped.

    /// Where the links of one layer are heading.
    struct LayerState {
        float blend = 0.0f;                 ///< The progress of the crossfade to `current`; 0 while there is none.
        IAnimId current = kNothingStarted;  ///< The animation that was started last.
        char next[33] = {};                 ///< What is to loop when an animation of the layer has played out.
    };

    ISkeleton skeleton;
    IAnimationSets libraries;
    IAnimLayers layers;
    LayerState layerStates[std::tuple_size_v<IAnimLayers>];
    BBox bounds{Vector3::ZERO, Vector3::ZERO};  ///< Of the posed bones, in the object's space.

    char libraryNames[2][32] = {};    ///< "animlib" and "scnlib".
    float speedFactor = 1.0f;         ///< "spdOvr": scales the frame rate of every link.
    float appliedSpeedFactor = 1.0f;  ///< The one that the links' speeds hold.
    GBool rootMotion = true;          ///< "skTrans": the root bone's travel over the ground moves the Transform.

    GAttributeIndex libraryNameIndex[2];
    GAttributeIndex speedFactorIndex;
};

inline GPools<GSkeletal, 16> g_skeletal;

/// How an animation is to be started.
struct GAnimOptions {
    std::string_view next;   ///< Loops on the layer when this one has played out, which only a tagged one does.
    float blendTime = 0.0f;  ///< Seconds of crossfade from what the layer is playing.
    int32_t layer = 0;       ///< 0 to 2.
    std::string_view bone;   ///< Moves only this bone and its descendants, if the skeleton has it.
    uint32_t flags = 0;      ///< kAnimLoop and its kin.
    float frameRate = 30.0f;
    float startFrame = 0.0f;
    float fadeOut = 0.0f;  ///< The fraction of its length over which one that does not loop fades at the end.
};

class GFn_Skeletal : public GFunctionSetOf<GSkeletal, GSetType::Skeletal, 3> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    /// With `poseOnly`, crossfades stand still and the object is not moved.
    void Update(float dt, bool poseOnly);
    void Destroy();
    bool FetchSubObject(GSubObjectRequest& request) const;

    /// Starts an animation of the first library that has it. Nothing happens if none has, if the layer does not exist
    /// or is full, or if this is the layer's current animation already.
    void ChangeAnim(std::string_view name, const GAnimOptions& options);

    /// Plays a track of the stream, once from its start, whatever the options say of flags and start frame. The object
    /// has no root motion until the next ChangeAnim.
    void ChangeAnim_Stream(int32_t track, GAnimOptions options = {});
    void ClearStreamingAnims();

    /// Releases a library, and drops the links that play from it.
    void RemoveAnimLib(GSkeletal::Slot slot);

    /// Gives up the scene's library, so that the next update loads the one of the scene that is in the World by then.
    /// A change of scene does this for Global objects. Spawned ones are the scene's to kill before it goes.
    void LeaveScene();

    bool HasLibrary() const;

    /// The animations are counted through both libraries. Null for one that is not there.
    int32_t GetTotalAnimCount() const;
    const char* GetAnimName(int32_t index) const;

    const ISkeleton& GetSkeleton() const { return Data().skeleton; }

private:
    bool LoadChangedLibrary(GSkeletal::Slot slot);
    void ApplySpeedFactor();

    /// Null if the start is refused.
    IAnimLink* StartLink(IAnimId animation, const GAnimOptions& options);
    void BeginCrossfade(int32_t layer, float seconds);
    void Crossfade(int32_t layer);

    /// False if a tag's script has removed the object or the set.
    bool AdvanceLayer(int32_t layer, float dt);
    void FadeOut(IAnimLink& link) const;

    /// Returns the root motion.
    Vector3 Pose();
    void MoveObject(const Vector3& step) const;
};
