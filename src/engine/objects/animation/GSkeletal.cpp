/*
 * Plays animations on an object's skeleton, from a general library, a scene library or streamed
 * tracks. Starting one puts a link into a layer and records it as the layer's current animation;
 * links that are not current are what a crossfade removes. Each update loads renamed libraries,
 * applies a new speed factor, fades and advances every layer, and then poses the skeleton from
 * what is left, moving the object if the animation travels. Scripts run while a layer advances and
 * may destroy the object, so the update can end there.
 */
#include "engine/objects/animation/GSkeletal.h"

#include "engine/core/transform/GTransform.h"
#include "engine/objects/animation/GAnimTagSet.h"
#include "engine/script/GInterpolator.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/animation/IAnimationMan.h"

#include <algorithm>

namespace {

constexpr auto kLayerCount = static_cast<int32_t>(std::tuple_size_v<IAnimLayers>);
// The order counts twice: for loading, where the first library gets to supply the skeleton, and
// for looking up a name, where the general library wins if both have it.
constexpr GSkeletal::Slot kSlots[] = {GSkeletal::kGeneralLibrary, GSkeletal::kSceneLibrary};

constexpr float kBlendStart = 0.00001f;  // above 0, which means that there is no crossfade
constexpr float kHeadroom = 0.05f;       // of the bounds' height: a head reaches above its bone

const IAnimationMan& Animations()
{
    return IMidLayer::connectToAnimMan();
}

void GSkeletal_Register(GObject& object, GDataSet& set)
{
    GFn_Skeletal(object, set).Register();
}

void GSkeletal_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool poseOnly)
{
    GFn_Skeletal(object, set).Update(dt, poseOnly);
}

/// It is the object's Mesh that shows the pose.
bool GSkeletal_Render(GObject&, GDataSet&, IRenderingList&, const GFrustum&, int32_t, bool)
{
    return true;
}

void GSkeletal_Destroy(GObject& object, GDataSet& set)
{
    GFn_Skeletal(object, set).Destroy();
}

bool GSkeletal_FetchSubObject(GObject& object, GDataSet& set, GSubObjectRequest& request)
{
    return GFn_Skeletal(object, set).FetchSubObject(request);
}

}  // namespace

const GDataSetCallbacks GSkeletal::m_callbacks = {
    .Register = GSkeletal_Register,
    .Update = GSkeletal_Update,
    .Render = GSkeletal_Render,
    .GetPriority = GFn_Skeletal::GetPriority,
    .Destroy = GSkeletal_Destroy,
    .FetchSubObject = GSkeletal_FetchSubObject,
};

void GFn_Skeletal::Register()
{
    // Indexed by slot, so the order has to match the values of GSkeletal::Slot.
    constexpr const char* kLibraryAttributes[] = {"animlib", "scnlib"};

    GSkeletal& skeletal = Data();
    for (const GSkeletal::Slot slot : kSlots)
        skeletal.libraryNameIndex[slot] = Bind(kLibraryAttributes[slot], skeletal.libraryNames[slot]);
    skeletal.speedFactorIndex = Bind("spdOvr", skeletal.speedFactor);
    Bind("skTrans", skeletal.rootMotion);
}

void GFn_Skeletal::Destroy()
{
    GSkeletal& skeletal = Data();
    // The skeleton may be bound to a library's data, so it goes before the libraries do.
    skeletal.skeleton.Destroy();
    for (IAnimLayer& layer : skeletal.layers)
        layer.Clear();
    for (IAnimationSet& library : skeletal.libraries)
        Animations().RemoveAnimLib(library);
}

bool GFn_Skeletal::FetchSubObject(GSubObjectRequest& request) const
{
    // A lookup turns a bone's name into an index once; later queries bring that index back and
    // only fetch the pose. An unknown name makes the lookup fail.
    if (request.mode == GSubObjectRequest::Mode::Query) {
        GetSkeleton().GetBoneRest_M16(request.index, *request.pose);
        return true;
    }
    request.index = GetSkeleton().GetBoneIndex(request.name);
    return request.index != ISkeleton::kNoBone;
}

void GFn_Skeletal::Update(float dt, bool poseOnly)
{
    for (const GSkeletal::Slot slot : kSlots) {
        // A library that fails to load ends this update before any layer moves.
        if (!LoadChangedLibrary(slot))
            return;
    }
    // Comes after loading, which may start a first animation. That link is made with the factor
    // applied so far and is rescaled here along with the others.
    if (TakeChanged(Data().speedFactorIndex))
        ApplySpeedFactor();
    if (!HasLibrary())
        return;

    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
        if (!poseOnly)
            Crossfade(layer);
        // False means that the object or its record is gone, so nothing of either may be touched
        // from here on.
        if (!AdvanceLayer(layer, dt))
            return;
        // Without this, StartLink would take the finished animation for one still playing and
        // refuse to start it again.
        if (Data().layers[layer].IsEmpty())
            Data().layerStates[layer].current = GSkeletal::kNothingLeft;
    }

    const Vector3 step = Pose();
    // Vertical motion alone does not move the object, but it is carried along with a horizontal
    // step.
    if (!poseOnly && (step.x != 0.0f || step.z != 0.0f))
        MoveObject(step);
}

// Libraries

bool GFn_Skeletal::LoadChangedLibrary(GSkeletal::Slot slot)
{
    GSkeletal& skeletal = Data();
    if (!TakeChanged(skeletal.libraryNameIndex[slot]))
        return true;

    // The slot is emptied before it is filled again, so links and skeleton let go of the old
    // library first.
    RemoveAnimLib(slot);
    const char* name = skeletal.libraryNames[slot];
    IAnimationSet& library = skeletal.libraries[slot];
    ISkeleton* skeleton = &skeletal.skeleton;
    // The scene library is offered the skeleton only while nothing is bound to it, so it does not
    // displace the general library's.
    const bool loaded = slot == GSkeletal::kGeneralLibrary
                            ? Animations().GetAnimLib(name, skeleton, library)
                            : Animations().GetSceneAnimLib(name, skeleton->IsBound() ? nullptr : skeleton, library);

    const bool idle = std::all_of(skeletal.layers.begin(), skeletal.layers.end(),
                                  [](const IAnimLayer& layer) { return layer.IsEmpty(); });
    // With nothing playing on any layer, the library's first animation starts as a loop. If any
    // layer is busy, loading leaves the layers alone.
    if (idle && library.GetAnimCount() > 0)
        ChangeAnim(library.GetAnimName(0), {.flags = kAnimLoop});
    return loaded;
}

void GFn_Skeletal::RemoveAnimLib(GSkeletal::Slot slot)
{
    GSkeletal& skeletal = Data();
    // A streamed id holds a track where others hold a slot, and a track number could equal the
    // slot by chance. Hence the first test.
    const auto isFromLibrary = [slot](IAnimId id) { return !id.IsStreamed() && id.set == slot; };
    for (IAnimLayer& layer : skeletal.layers)
        layer.RemoveIf([&](const IAnimLink& link) { return isFromLibrary(link.animation); });
    // Or the same animation of the library loaded next would count as playing already, and never start.
    for (GSkeletal::LayerState& state : skeletal.layerStates) {
        if (isFromLibrary(state.current))
            state.current = GSkeletal::kNothingLeft;
    }

    // A skeleton bound to the library would read its data once it is freed.
    if (skeletal.skeleton.IsBoundTo(skeletal.libraries[slot].Get())) {
        // The slots are 0 and 1, so 1 - slot is the other one. If that library is loaded the
        // skeleton moves over to its data; otherwise it has nothing left to stand on.
        if (AnimationSet* other = skeletal.libraries[1 - slot].Get())
            skeletal.skeleton.SetData(*other);
        else
            skeletal.skeleton.Destroy();
    }
    Animations().RemoveAnimLib(skeletal.libraries[slot]);
}

void GFn_Skeletal::LeaveScene()
{
    // Marks the name as changed although nobody wrote to it, so that the next Update loads the
    // scene library again.
    Attribute(Data().libraryNameIndex[GSkeletal::kSceneLibrary]).flags |= kAttributeChanged;
    RemoveAnimLib(GSkeletal::kSceneLibrary);
}

bool GFn_Skeletal::HasLibrary() const
{
    const auto& [general, scene] = Data().libraries;
    return general.IsLoaded() || scene.IsLoaded();
}

int32_t GFn_Skeletal::GetTotalAnimCount() const
{
    const auto& [general, scene] = Data().libraries;
    return general.GetAnimCount() + scene.GetAnimCount();
}

const char* GFn_Skeletal::GetAnimName(int32_t index) const
{
    // The two libraries share one run of indices, the general one first. If it has 10 animations,
    // index 12 is number 2 of the scene library. The upper end is not checked here.
    const auto& [general, scene] = Data().libraries;
    return index < general.GetAnimCount() ? general.GetAnimName(index)
                                          : scene.GetAnimName(index - general.GetAnimCount());
}

// Starting and stopping

void GFn_Skeletal::ChangeAnim(std::string_view name, const GAnimOptions& options)
{
    // Undoes what ChangeAnim_Stream sets. It happens before the layer is checked, so even a
    // refused call lets library animations move the object again.
    Object().SetFlag(GObjectFlag::NoRootMotion, false);
    if (options.layer < 0 || options.layer >= kLayerCount)
        return;

    for (const GSkeletal::Slot slot : kSlots) {
        const IAnimationSet& library = Data().libraries[slot];
        const int32_t index = library.GetAnimIndex(name);
        if (index < 0)
            continue;
        // Null means that the animation is already current or that the layer is full. Either way
        // the search ends with this library, and the links keep the tags they have.
        if (IAnimLink* link = StartLink({slot, index}, options))
            link->tags = GFindAnimTags(*Object().GetRoot(), library.GetName(), library.GetAnimName(index));
        return;
    }
}

void GFn_Skeletal::ChangeAnim_Stream(int32_t track, GAnimOptions options)
{
    Object().SetFlag(GObjectFlag::NoRootMotion, true);
    if (options.layer < 0 || options.layer >= kLayerCount)
        return;
    // A streamed animation runs from its beginning and neither loops nor plays in reverse,
    // whatever the caller asked for.
    options.flags = 0;
    options.startFrame = 0.0f;
    StartLink(IAnimId::OfTrack(track), options);
}

// Makes an animation the current one of its layer and returns its link, or null if nothing was
// started. The previous time is set one frame behind the start in the direction of play: starting
// at frame 10, it is 9 forwards and 11 in reverse.
IAnimLink* GFn_Skeletal::StartLink(IAnimId animation, const GAnimOptions& options)
{
    GSkeletal& skeletal = Data();
    IAnimLayer& layer = skeletal.layers[options.layer];
    GSkeletal::LayerState& state = skeletal.layerStates[options.layer];
    // Asking again for the current animation does not restart it, so callers may repeat the
    // request. A full layer refuses before the state or the crossfade has been touched.
    if (state.current == animation || layer.IsFull())
        return nullptr;

    state.current = animation;
    // Copies at most one character less than the array holds, which leaves room for the
    // terminator. An empty name removes the successor set by an earlier start.
    state.next[options.next.copy(state.next, sizeof state.next - 1)] = '\0';
    // Must run before the search below: with no blend time it empties the layer, and a link found
    // earlier would be gone.
    BeginCrossfade(options.layer, options.blendTime);

    // One that is still fading out comes back from the weight that it has.
    IAnimLink* link = nullptr;
    for (IAnimLink& playing : layer) {
        if (playing.animation == animation)
            link = &playing;
    }
    // The assignment that follows replaces every field, tags included. When blending it first
    // reads the weight from this link, so a reused link goes on from its old weight and a new one
    // from the default.
    if (!link)
        link = layer.Append({});

    *link = {
        .animation = animation,
        .maskBone = options.bone.empty() ? ISkeleton::kNoBone : skeletal.skeleton.GetBoneIndex(options.bone),
        .time = options.startFrame,
        .previousTime = options.startFrame + (options.flags & kAnimReverse ? 1.0f : -1.0f),
        .frameRate = options.frameRate,
        // The factor that the other links hold: a change that is still to be applied then scales this one too.
        .speed = options.frameRate * skeletal.appliedSpeedFactor,
        .fadeOut = options.fadeOut,
        .weight = options.blendTime > 0.0f ? link->weight : 1.0f,
        .flags = options.flags | kAnimStarted,
    };
    return link;
}

void GFn_Skeletal::BeginCrossfade(int32_t layer, float seconds)
{
    float& blend = Data().layerStates[layer].blend;
    if (seconds == 0.0f) {
        blend = 0.0f;
        // A crossfade still under way would go on raising the blend, and hold the new animation below full weight.
        g_interpolator.StopInterpolation(&blend);
        // A hard cut: the old links go at once instead of fading.
        Data().layers[layer].Clear();
    } else {
        blend = kBlendStart;
        // The interpolator raises the blend over the given time, and Crossfade reads it in each
        // update until it reaches 1.
        g_interpolator.Interpolate(&blend, 1.0f, seconds, Object());
    }
}

void GFn_Skeletal::ClearStreamingAnims()
{
    for (IAnimLayer& layer : Data().layers)
        layer.RemoveIf([](const IAnimLink& link) { return link.animation.IsStreamed(); });
    // The state has to forget the track as well, or StartLink would refuse to play it again.
    for (GSkeletal::LayerState& state : Data().layerStates) {
        if (state.current.IsStreamed())
            state.current = GSkeletal::kStreamStopped;
    }
}

// Playing

void GFn_Skeletal::ApplySpeedFactor()
{
    GSkeletal& skeletal = Data();
    // The old factor is divided out and the new one multiplied in, which keeps other changes made
    // to a link's speed. Going from 2 to 3, a speed of 60 becomes 60 / 2 * 3 = 90. After a stop, a
    // frame rate of 30 gives 30 * 3 = 90.
    const float factor = skeletal.speedFactor;
    const float applied = skeletal.appliedSpeedFactor;
    for (IAnimLayer& layer : skeletal.layers) {
        for (IAnimLink& link : layer) {
            // A link that a factor of 0 has stopped holds no speed to scale: it takes its own again.
            if (factor == 0.0f)
                link.speed = 0.0f;
            else if (applied == 0.0f)
                link.speed = link.frameRate * factor;
            else
                link.speed = link.speed / applied * factor;
        }
    }
    // Links started later are scaled by this value, so it has to match what the present links
    // hold.
    skeletal.appliedSpeedFactor = factor;
}

void GFn_Skeletal::Crossfade(int32_t layer)
{
    GSkeletal::LayerState& state = Data().layerStates[layer];
    if (state.blend <= 0.0f)
        return;

    // Taken before the links are visited, so that the final pass still gives the current one its
    // full weight of 1 and removes the rest.
    const bool done = state.blend == 1.0f;
    Data().layers[layer].RemoveIf([&](IAnimLink& link) {
        const bool leaving = link.animation != state.current;
        // The weight of a leaving link shrinks by multiplication in each update, not along a
        // straight line. From 1, a blend of 0.25 leaves 0.75, and a blend of 0.5 in the next
        // update leaves 0.375.
        link.weight = leaving ? link.weight * (1.0f - state.blend) : state.blend;
        return leaving && (done || link.weight <= 0.0f);
    });
    if (done) {
        // A blend of 0 means that no crossfade is under way, so the next update returns early and
        // leaves the weights alone.
        state.blend = 0.0f;
        g_interpolator.StopInterpolation(&state.blend);
    }
}

bool GFn_Skeletal::AdvanceLayer(int32_t layer, float dt)
{
    // A tag's script may spawn and so move the pool: nothing of the record is kept across UpdateAnimLink.
    const GObjectRef object = &Object();
    IAnimLinkRef reference{.owner = Data().owner, .layer = layer, .index = -1};
    while (IAnimLink* link = Data().layers[layer].GetNext(reference.index)) {
        // Runs after Crossfade and may replace the weight that it set. It also has to precede
        // UpdateAnimLink, since the pointer may not outlast that call.
        FadeOut(*link);
        const bool playing = Animations().UpdateAnimLink(reference, Data().libraries, dt, *object);
        // A script may have removed the object or only its skeletal set, so both are checked
        // before the record is used again.
        if (!object || !reference.owner)
            return false;

        // Only tags clear the start mark. Scenes rely on an animation without them holding its last frame.
        link = reference.Get();
        // A link stays while it is playing, and also at its end while the start mark is set. One
        // that a script removed has nothing left to finish.
        if (playing || !link || (link->flags & kAnimStarted))
            continue;
        if (const char* next = Data().layerStates[layer].next; next[0] != '\0') {
            // The successor loops and has no successor itself, because starting it clears the
            // stored name. The layer's links may have been replaced by then, so the walk stops
            // here.
            ChangeAnim(next, {.layer = layer, .flags = kAnimLoop});
            break;
        }
        Data().layers[layer].RemoveAt(reference.index);
    }
    return true;
}

// The fade covers a share of the animation's length, counted back from its end. With a length of
// 100 frames and a fadeOut of 0.2, it lasts 20 frames and starts at 80; at frame 90 the weight is
// 1 - 10 / 20 = 0.5.
void GFn_Skeletal::FadeOut(IAnimLink& link) const
{
    // A streamed link's slot is a track, which names no library to measure it by.
    if ((link.flags & kAnimLoop) || link.fadeOut == 0.0f || link.animation.IsStreamed())
        return;
    const auto length = static_cast<float>(Data().libraries[link.animation.set].GetLastAnimFrame(link.animation.index));
    const float duration = link.fadeOut * length;
    const float start = length - duration;
    if (link.time > start)
        link.weight = 1.0f - (link.time - start) / duration;
}

Vector3 GFn_Skeletal::Pose()
{
    GSkeletal& skeletal = Data();
    const bool travels = skeletal.rootMotion && !Object().HasFlag(GObjectFlag::NoRootMotion);
    Vector3 step = Vector3::ZERO;
    // Without root motion no place for the step is passed, so it stays zero and the object is not
    // moved.
    Animations().UpdateSkeleton(skeletal.layers, skeletal.libraries, skeletal.skeleton, travels ? &step : nullptr);
    Animations().ExpandSkeleton(skeletal.skeleton, skeletal.bounds);

    const Vector3 min = skeletal.bounds.GetMin();
    Vector3 max = skeletal.bounds.GetMax();
    // Raises only the top: bounds from 0 to 2 become 0 to 2.1.
    max.y += kHeadroom * (max.y - min.y);
    skeletal.bounds = {min, max};
    return step;
}

void GFn_Skeletal::MoveObject(const Vector3& step) const
{
    GFn_Transform transform(Object());
    if (!transform)
        return;
    const Vector3 scale = transform.GetScale();
    Matrix4 local = transform.GetOrientation(GSpace::Local);
    // The matrix holds no scale, so the step is scaled first, or a figure of 1.5 times the size
    // would cover too little ground: a step of 2 becomes 3. TransformDirection then turns it from
    // the object's axes into the frame in which the position is given.
    local.Position() += local.TransformDirection({step.x * scale.x, step.y * scale.y, step.z * scale.z});
    // Also brings the world matrix and the children up to date at once.
    transform.SetOrientation(local);
}
