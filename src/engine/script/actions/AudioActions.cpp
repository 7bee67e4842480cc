// Sound effects, streams and the volumes of their categories.

#include "engine/script/actions/AudioActions.h"

#include "engine/core/transform/GTransform.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"
#include "engine/services/audio/GMovingSoundMan.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/input/Buttons.h"
#include "platform/storage/ZRFileIO.h"

#include <algorithm>

namespace {

// Goes into the maxDistance of an effect that PlayEffect places at an object. The listener's place
// in action_SetListener keeps what Audio3DAt gives it.
constexpr float kAudibleRange = 50.0f;
// Plain effects and streams have no volume parameter, so they are played with this one.
// PAD_PLAY_SFX_WITHBANK takes its volume from the script instead.
constexpr float kOwnVolume = ZRAudio::kDefaultVolume;

ZRAudio& Audio()
{
    // Looked up anew on each call and dereferenced unchecked: g_App and its audio must exist
    // before a script runs one of these actions.
    return *g_App->audio;
}

/// Has `play(wet, loop, place)` start an effect as parameters 2 to 5 say: loop, wet, object, follow.
template <class Play>
bool PlayEffect(const GActionCall& call, Play play)
{
    // Tests false when parameter 4 yields no usable transform. The effect then plays without a
    // place, and the follow flag has no effect.
    const GFn_Transform source(call.Object(4));
    _Audio3D place;
    if (source) {
        place = Audio3DAt(source.GetOrientation_Final());
        place.maxDistance = kAudibleRange;
    }

    // Scripts give loop before wet, but `play` takes wet first, so the two are swapped here.
    // Parameters 2 = true and 3 = false become play(false, true, ...). A negative result means
    // that nothing started; 0 counts as a start. `place` is a local, so the pointer is good until
    // this function returns.
    const bool started = play(call.Bool(3), call.Bool(2), source ? &place : nullptr) >= 0;
    // The voice is fetched by "last", so this must come right after the start, before another
    // sound is played. Without a start, the last voice would belong to some other sound.
    if (started && source && call.Bool(5))
        g_movingSounds.AddMovingSound(*Audio().GetLastVoice(), source.Object());
    // Also true when nothing started, so a script cannot tell from the answer whether the effect
    // sounds.
    return true;
}

bool action_SetSFXBank(const GActionCall& call)
{
    // LOAD_SFX_BANK makes this same call for the bank it loads. A script that wants an earlier
    // bank set again has to ask for it after the load.
    Audio().SetBank(call.Text(0));
    return true;
}

/// The bank is the second parameter.
bool action_LoadSFXBank(const GActionCall& call)
{
    const ZRQuietFileWaits quiet(g_App->fileIO);  // banks load while a scene shows, so the load screen must not
    // The script's one text serves as both arguments, and is the text that SET_SFX_BANK and
    // UNLOAD_SFX_BANK must give later.
    Audio().LoadSoundBank(call.Text(1), call.Text(1));
    // Comes after the load, so that the bank exists when it is set. Loading A and then B leaves B
    // set.
    Audio().SetBank(call.Text(1));
    return true;
}

bool action_UnloadSFXBank(const GActionCall& call)
{
    Audio().UnloadSoundBank(call.Text(0));
    return true;
}

/// As action_PlaySFXBank, but the effect comes first and the second parameter means nothing.
bool action_PlaySFXAudio(const GActionCall& call)
{
    // PlayEffect calls the lambda before it returns, so capturing `call` by reference is enough.
    // Parameter 1 is skipped to keep parameters 2 to 5 the same as in PLAY_SFX_WITHBANK.
    return PlayEffect(call, [&call](bool wet, bool loop, const _Audio3D* place) {
        return Audio().PlaySFX(call.Text(0), wet, loop, place, kOwnVolume);
    });
}

bool action_StopSFXAudio(const GActionCall& call)
{
    Audio().StopSFX(call.Text(0));
    return true;
}

bool action_PauseSFXAudio(const GActionCall& call)
{
    // The second parameter is handed on as the pause flag, so one command serves for pausing and
    // for its opposite.
    Audio().PauseSFX(call.Text(0), call.Bool(1));
    return true;
}

bool action_PauseAllSFXAudio(const GActionCall& call)
{
    Audio().PauseAllSFX(call.Bool(0));
    return true;
}

bool action_StopAllSFXAudio(const GActionCall&)
{
    Audio().StopAllSFX();
    return true;
}

bool action_SetListener(const GActionCall& call)
{
    // An object without a transform changes nothing: the listener set before stays, both in the
    // audio and in the moving sounds.
    if (const GFn_Transform listener{call.Object(0)}) {
        const _Audio3D place = Audio3DAt(listener.GetOrientation_Final());
        // The audio gets the place as it is at this moment, while the moving sounds get the object
        // itself. Change both together, or the two would work with different listeners.
        Audio().SetListenerPositionVelocity(&place);
        g_movingSounds.SetListener(listener.Object());
    }
    return true;
}

/// Bank, effect, flag, pad, volume.
bool action_PadPlaySFXBank(const GActionCall& call)
{
    // The pad is unsigned, so -1 turns into 4294967295 and fails the range test, and the action
    // then does nothing. The volume is held to 0 to 1: 1.5 plays as 1 and -0.2 as 0. The flag,
    // parameter 2, goes last.
    if (const uint32_t pad = call.Int(3); pad < kPadCount)
        Audio().PadPlaySFXBank(pad, call.Text(0), call.Text(1), std::clamp(call.Float(4), 0.0f, 1.0f), call.Bool(2));
    return true;
}

bool action_SetStreamBank(const GActionCall& call)
{
    Audio().SetStreamBank(call.Text(0));
    return true;
}

bool action_LoadStreamBank(const GActionCall& call)
{
    const ZRQuietFileWaits quiet(g_App->fileIO);  // banks load while a scene shows, so the load screen must not
    // As with effect banks, one text serves as both arguments, but here it is the first parameter
    // and not the second.
    Audio().LoadStreamBank(call.Text(0), call.Text(0));
    Audio().SetStreamBank(call.Text(0));
    return true;
}

bool action_UnloadStreamBank(const GActionCall& call)
{
    Audio().UnloadStreamBank(call.Text(0));
    return true;
}

bool action_UnloadAllStreamBanks(const GActionCall&)
{
    Audio().UnloadAllStreamBanks();
    return true;
}

/// Stream, loop, wet.
bool action_PlayStreamAudio(const GActionCall& call)
{
    // Loop and wet go on in the script's order, unlike in PlayEffect, which swaps them. The null
    // is the place: streams started by scripts have none.
    Audio().PlayStream(call.Text(0), call.Bool(1), call.Bool(2), nullptr, kOwnVolume);
    return true;
}

/// Bank, stream, loop, wet.
bool action_PlayStreamAudioWithBank(const GActionCall& call)
{
    Audio().PlayStream(call.Text(0), call.Text(1), call.Bool(2), call.Bool(3), nullptr, kOwnVolume);
    return true;
}

bool action_StopStreamAudio(const GActionCall& call)
{
    // Takes the stream's name, whereas action_PauseStreamAudio takes an id.
    Audio().EndStream(call.Text(0));
    return true;
}

/// The stream's id, not its name; and whether to pause it.
bool action_PauseStreamAudio(const GActionCall& call)
{
    // The id is cut to eight signed bits, so the range is -128 to 127; 200 would arrive as -56.
    Audio().PauseStream(static_cast<int8_t>(call.Int(0)), call.Bool(1));
    return true;
}

bool action_PauseAllStreamAudio(const GActionCall& call)
{
    Audio().PauseAllStreams(call.Bool(0));
    return true;
}

bool action_StopAllStreamAudio(const GActionCall&)
{
    Audio().EndAllStreams();
    return true;
}

bool action_SetCategoryVolume(const GActionCall& call)
{
    Audio().SetCategoryVolume(call.Text(0), call.Float(1));
    return true;
}

// The fades: category, seconds.

bool action_FadeInCategoryVolume(const GActionCall& call)
{
    // Scripts choose how long the fade takes but not its volume, which is the default one in all
    // four fades.
    Audio().FadeInCategory(call.Text(0), call.Float(1), ZRAudio::kDefaultVolume);
    return true;
}

bool action_FadeOutCategoryVolume(const GActionCall& call)
{
    Audio().FadeOutCategory(call.Text(0), call.Float(1), ZRAudio::kDefaultVolume);
    return true;
}

bool action_FadeInCategoryVolumeAllBanks(const GActionCall& call)
{
    Audio().FadeInCategoryAllBanks(call.Text(0), call.Float(1), ZRAudio::kDefaultVolume);
    return true;
}

bool action_FadeOutCategoryVolumeAllBanks(const GActionCall& call)
{
    Audio().FadeOutCategoryAllBanks(call.Text(0), call.Float(1), ZRAudio::kDefaultVolume);
    return true;
}

// The texts are the names under which the actions are found, so renaming one breaks the scripts
// that use it. action_PlaySFXBank can stand here although its body comes after the table, because
// the header declares it.
constexpr GVSLCommand kActions[] = {
    {"SET_SFX_BANK", action_SetSFXBank},
    {"LOAD_SFX_BANK", action_LoadSFXBank},
    {"UNLOAD_SFX_BANK", action_UnloadSFXBank},
    {"PLAY_SFX", action_PlaySFXAudio},
    {"PLAY_SFX_WITHBANK", action_PlaySFXBank},
    {"STOP_SFX", action_StopSFXAudio},
    {"PAUSE_SFX", action_PauseSFXAudio},
    {"PAUSE_ALL_SFX", action_PauseAllSFXAudio},
    {"STOP_ALL_SFX", action_StopAllSFXAudio},
    {"SET_LISTENER", action_SetListener},
    {"PAD_PLAY_SFX_WITHBANK", action_PadPlaySFXBank},

    {"SET_STREAM_BANK", action_SetStreamBank},
    {"LOAD_STREAM_BANK", action_LoadStreamBank},
    {"UNLOAD_STREAM_BANK", action_UnloadStreamBank},
    {"UNLOAD_ALL_STREAMBANKS", action_UnloadAllStreamBanks},
    {"PLAY_STREAM_AUDIO", action_PlayStreamAudio},
    {"PLAY_STREAM_WITHBANK", action_PlayStreamAudioWithBank},
    {"STOP_STREAM_AUDIO", action_StopStreamAudio},
    {"PAUSE_STREAM_AUDIO", action_PauseStreamAudio},
    {"PAUSE_ALL_STREAM_AUDIO", action_PauseAllStreamAudio},
    {"STOP_ALL_STREAM_AUDIO", action_StopAllStreamAudio},

    {"SET_CATEGORY_VOL", action_SetCategoryVolume},
    {"FADE_IN_CATEGORY_VOL", action_FadeInCategoryVolume},
    {"FADE_OUT_CATEGORY_VOL", action_FadeOutCategoryVolume},
    {"FADE_IN_CATEGORY_VOL_ALL", action_FadeInCategoryVolumeAllBanks},
    {"FADE_OUT_CATEGORY_VOL_ALL", action_FadeOutCategoryVolumeAllBanks},
};

}  // namespace

constexpr GActionTable g_audioActions = kActions;

// Defined outside the unnamed namespace because the header offers it to other files. They must
// pass a call whose parameters are laid out as for the script command.
bool action_PlaySFXBank(const GActionCall& call)
{
    return PlayEffect(call, [&call](bool wet, bool loop, const _Audio3D* place) {
        return Audio().PlaySFXBank(call.Text(0), call.Text(1), wet, loop, place, kOwnVolume);
    });
}
