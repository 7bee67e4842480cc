/*
 * Keeps playing voices and the listener at the places of the objects they follow. Each update
 * reads an object's transform, derives a velocity from the distance moved since the last one, and
 * passes both to the audio service. An entry leaves the list once its voices have ended or its
 * object has no transform.
 */
#include "engine/services/audio/GMovingSoundMan.h"

#include "engine/core/transform/GTransform.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"

#include <algorithm>

_Audio3D Audio3DAt(const Matrix4& pose)
{
    return {.position = pose[3], .velocity = Vector::ZERO, .forward = pose[2], .up = pose[1]};
}

void GMovingSoundMan::Follower::Attach(GObject& to)
{
    object = &to;
    // Starting from the current place keeps the first velocity from counting the way from the
    // origin.
    if (const GFn_Transform transform{to})
        lastPosition = transform.GetOrientation_Final().Position();
}

bool GMovingSoundMan::Follower::Advance(float dt, _Audio3D& place)
{
    const GFn_Transform transform(object);
    if (!transform)
        return false;

    place = Audio3DAt(transform.GetOrientation_Final());
    // Moving 0.5 in 0.1 seconds gives a velocity of 5. With a `dt` of 0 it stays zero, which
    // avoids the division.
    if (dt > 0.0f)
        place.velocity.Set((place.position - lastPosition) * (1.0f / dt));
    lastPosition = place.position;
    return true;
}

bool GMovingSoundMan::SMovingSound::MoveVoices(float dt)
{
    _Audio3D place;
    if (!Advance(dt, place))
        return false;

    bool playing = false;
    for (SFXVoice*& voice : voices) {
        if (voice && g_App->audio->IsSFXPlaying(voice)) {
            // The pose is shared by the object's voices, but the range is each voice's own and has
            // to be set anew.
            place.maxDistance = voice->source.maxDistance;
            g_App->audio->SetPositionVelocity(voice, &place);
            playing = true;
        } else {
            // Frees the slot for AddMovingSound.
            voice = nullptr;
        }
    }
    return playing;
}

void GMovingSoundMan::Init()
{
    m_sounds.Create();
}

void GMovingSoundMan::Destroy()
{
    m_sounds.Destroy();
}

void GMovingSoundMan::SetListener(GObject& object)
{
    m_listener.Attach(object);
}

void GMovingSoundMan::AddMovingSound(SFXVoice& voice, GObject& object)
{
    for (SMovingSound& sound : m_sounds) {
        if (sound.object != &object)
            continue;
        if (const auto slot = std::ranges::find(sound.voices, nullptr); slot != sound.voices.end())
            *slot = &voice;
        return;
    }

    SMovingSound sound;
    sound.Attach(object);
    sound.voices[0] = &voice;
    m_sounds.Append(sound);
}

// Followers hold plain pointers, so call this before the object is removed.
void GMovingSoundMan::StopSounds(const GObject& object)
{
    if (m_listener.object == &object)
        m_listener.object = nullptr;
    m_sounds.RemoveIf([&object](const SMovingSound& sound) { return sound.object == &object; });
}

void GMovingSoundMan::Update(float dt)
{
    if (_Audio3D place; m_listener.Advance(dt, place))
        g_App->audio->SetListenerPositionVelocity(&place);
    m_sounds.RemoveIf([dt](SMovingSound& sound) { return !sound.MoveVoices(dt); });
}
