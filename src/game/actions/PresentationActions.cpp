// What dresses a song: spawned pictures, the singers' moves, changing cameras, and sound.

#include "engine/core/GRandom.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/objects/GAssetZone.h"
#include "engine/script/GActionCall.h"
#include "engine/script/GSequence.h"
#include "engine/script/GSequence_Player.h"
#include "engine/script/Spawning.h"
#include "engine/script/actions/AnimationActions.h"
#include "engine/script/actions/AudioActions.h"
#include "game/actions/GameActions.h"
#include "game/rhythm/GRhythmstat_BOP.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace {

/// Template, the object whose place on the screen the copy takes, whether to activate the copy.
bool action_Spawn_2D_Obj(const GActionCall& call)
{
    GObject* original = call.Object(0);
    if (!original)
        return true;

    const GSpawnOptions options{.copyChildren = true, .activate = call.Bool(2)};
    GFn_2DTransform copy(SpawnObject_ForAction(GetSpawnsObject(), *original, options));
    const GFn_2DTransform place(call.Object(1));
    if (copy && place)
        copy.SetOrientation(place.GetOrientation(GSpace::World));
    return true;
}

// The singers

/// A library tells whose it is by the name of its first animation. One that names no singer counts as the first's.
size_t SingerOf(std::string_view firstAnimation)
{
    constexpr const char* kSingers[] = {"rumbo", "kesta", "drel"};
    const auto singer =
        std::ranges::find_if(kSingers, [&](const char* name) { return firstAnimation.starts_with(name); });
    return singer == std::end(kSingers) ? 0 : static_cast<size_t>(singer - std::begin(kSingers));
}

/// One of the first 32 animations whose names hold an underscore and the kind's word; null when there are none.
const char* PickAnimation(const GFn_Skeletal& skeletal, int32_t kind)
{
    constexpr const char* kWords[] = {"play", "sing", "solo", "bonus", "jump"};
    if (kind < 0 || kind >= std::ssize(kWords))
        return nullptr;

    CFixedList_Static<const char*, 32> candidates;
    for (int32_t index = 0; index < skeletal.GetTotalAnimCount(); ++index) {
        const char* name = skeletal.GetAnimName(index);
        if (std::strchr(name, '_') && std::strstr(name, kWords[kind]))
            candidates.Append(name);
    }
    return candidates.IsEmpty() ? nullptr : *candidates.GetAt(GGetRandom(0, candidates.GetCount() - 1));
}

/// Object, the five options of CHANGE_OBJ_ANIM, the kind of move, the statistics object, and 1 to use the kind that
/// this singer was given last instead.
bool action_Random_Change_Obj_Anim(const GActionCall& call)
{
    GFn_Skeletal skeletal(call.Object(0));
    if (!skeletal)
        return true;
    const GFn_Rhythmstat_BOP stats(call.Object(7));
    if (!stats)
        return false;
    if (skeletal.GetTotalAnimCount() == 0)
        return true;

    int32_t& kind = stats.Data().lastAnimationKinds[SingerOf(skeletal.GetAnimName(0))];
    if (call.Int(8) != 1)
        kind = call.Int(6);
    if (const char* name = PickAnimation(skeletal, kind))
        skeletal.ChangeAnim(name, ReadAnimOptions(call, 1));
    return true;
}

// Cameras. Scenes keep a filler in the first slot of both the cameras' parent and the zone, which is passed over.

int32_t lastCamIdx = -1;
int32_t lastSeqSetIdx = -1;

/// What the names of a set's sequences hold.
const char* SequenceWordOf(int32_t set)
{
    constexpr const char* kWords[] = {"RuSeq", "KesSeq", "DrelSeq", "RandSeq", "SpecSeq", "LevelSeq"};
    const size_t index = static_cast<size_t>(set) - 1;
    return index < std::size(kWords) ? kWords[index] : "RandSeq";
}

/// All the digits before the zone's ending: "Cam1_take2_z6" is 12.
uint32_t NumberIn(std::string_view name)
{
    uint32_t number = 0;
    for (const char c : name.substr(0, name.find("_z"))) {
        if (c >= '0' && c <= '9')
            number = 10 * number + (c - '0');
    }
    return number;
}

template <class Visit>
void ForEachCamera(GObject& parent, Visit visit)
{
    for (int32_t slot = 0; GObject** child = parent.GetChildren().GetNext(slot);) {
        if ((*child)->HasSet(GSetType::Camera))
            visit(**child);
    }
}

/// Leaves one camera active, and not the same one twice running for a set if there are others.
GObject* SwitchToRandomCamera(GObject& parent, int32_t set)
{
    int32_t count = 0;
    ForEachCamera(parent, [&count](GObject&) { ++count; });
    if (count == 0)
        return nullptr;

    auto pick = static_cast<int32_t>(GGetRandom(0, count - 1));
    if (pick == lastCamIdx && set == lastSeqSetIdx)
        pick = (pick + count - 1) % count;
    lastCamIdx = pick;
    lastSeqSetIdx = set;

    GObject* chosen = nullptr;
    ForEachCamera(parent, [&](GObject& camera) {
        camera.SetAttrib_Bool("objActv", false);
        if (pick-- == 0)
            chosen = &camera;
    });
    chosen->SetAttrib_Bool("objActv", true);
    return chosen;
}

const GSequence* FindSequence(GAssetZone& zone, const char* word, uint32_t number)
{
    for (int32_t slot = 0; GSequence** sequence = zone.sequences.GetNext(slot);) {
        const char* name = (*sequence)->GetName();
        if (std::strstr(name, word) && NumberIn(name) == number)
            return *sequence;
    }
    return nullptr;
}

/// Zone, set of sequences, the cameras' parent, frames a second, loop, ping-pong. Plays the set's sequence that has
/// the chosen camera's number.
bool action_Random_Cam_Seq(const GActionCall& call)
{
    const GFn_AssetZone zone(call.Object(0));
    GObject* cameras = call.Object(2);
    if (!zone || !cameras)
        return true;

    if (const GObject* camera = SwitchToRandomCamera(*cameras, call.Int(1))) {
        const GSequence* sequence = FindSequence(zone.Data(), SequenceWordOf(call.Int(1)), NumberIn(camera->GetName()));
        const GPlayback playback{.speed = call.Float(3), .loop = call.Bool(4), .pingPong = call.Bool(5)};
        g_sequencePlayer.StartSequence(sequence, call.My(), playback);
    }
    return true;
}

// Sound

/// The latest effects since CLEAR_SFX_MAGIC, each as its two flags, its bank and its name. A ring.
using SfxKey = std::array<char, 96>;
std::array<SfxKey, 16> sSfxStrings;
size_t sSfxIdx = 0;

/// As PLAY_SFX_WITHBANK, but for two things: an effect that is among the latest is not played again, and neither is
/// one played at an object that has no place.
bool action_PlaySFXBankMagic(const GActionCall& call)
{
    SfxKey key{};
    std::snprintf(key.data(), key.size(), "%d%d%s:%s", call.Bool(3), call.Bool(2), call.Text(0), call.Text(1));
    if (std::ranges::find(sSfxStrings, key) != sSfxStrings.end())
        return true;

    sSfxStrings[sSfxIdx] = key;
    sSfxIdx = (sSfxIdx + 1) % sSfxStrings.size();

    GObject* source = call.Object(4);
    if (!source || source->HasSet(GSetType::Transform))
        action_PlaySFXBank(call);
    return true;
}

bool action_ClearSFXFrameMagic(const GActionCall&)
{
    sSfxStrings = {};
    sSfxIdx = 0;
    return true;
}

/// Category, and the attribute that holds its volume in tenths.
bool action_SetAudioVolume(const GActionCall& call)
{
    if (const GAttribute* tenths = call.Source(1); tenths && tenths->value.IsInteger())
        g_App->audio->SetCategoryVolume(call.Text(0), static_cast<float>(tenths->GetInt() / 10.0));
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"SPAWN_2D_OBJ", action_Spawn_2D_Obj},          {"RANDOM_CHANGE_OBJ_ANIM", action_Random_Change_Obj_Anim},
    {"RANDOM_CAM_SEQ", action_Random_Cam_Seq},      {"PLAY_SFX_WBANK_MAGIC", action_PlaySFXBankMagic},
    {"CLEAR_SFX_MAGIC", action_ClearSFXFrameMagic}, {"SET_AUDIO_VOL", action_SetAudioVolume},
};

}  // namespace

constexpr GActionTable g_presentationActions = kActions;
