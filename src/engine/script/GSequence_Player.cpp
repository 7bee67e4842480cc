/*
 * Keeps one entry for each playing and moves it on in Update: the frame advances, the sequence
 * writes its values, and an entry that has ended is dropped. A sequence may have several entries,
 * each with its own frame, object and direction.
 */
#include "engine/script/GSequence_Player.h"

#include "engine/objects/GAssetZone.h"
#include "engine/script/GSequence.h"

GSequence_Player g_sequencePlayer;

void GSequence_Player::StartSequence(const GSequence* sequence, GObject* object, const GPlayback& playback)
{
    if (!sequence)
        return;
    const float frame = playback.reverse ? static_cast<float>(sequence->GetLength()) : 1.0f;
    // The last field remembers that an object was given, since after a removal the reference reads
    // null just as if there had been none.
    m_playing.Append({sequence, object, frame, playback, object != nullptr});
}

void GSequence_Player::StopSequence(const GSequence* sequence)
{
    for (const SSequenceLink& playing : m_playing) {
        if (playing.sequence == sequence)
            return m_playing.RemoveAt(m_playing.FindIndex(&playing));
    }
}

void GSequence_Player::StopEverywhere(const GSequence& sequence)
{
    m_playing.RemoveIf([&](const SSequenceLink& playing) { return playing.sequence == &sequence; });
}

void GSequence_Player::StopSequenceObj(const GObject& object)
{
    m_playing.RemoveIf(
        [&](const SSequenceLink& playing) { return playing.sequence->Animates(object, playing.object); });
}

void GSequence_Player::ResetNonLooping()
{
    m_playing.RemoveIf([](const SSequenceLink& playing) { return !playing.playback.loop; });
}

void GSequence_Player::Update(float dt, GObject* zoneOwner)
{
    // A loop whose objects have all been removed would otherwise hold its entry for the rest of the scene.
    m_playing.RemoveIf([](const SSequenceLink& playing) { return playing.IsOrphaned(); });

    const GFn_AssetZone zone(zoneOwner);
    // Without an asset zone each entry takes part. With one, entries for sequences outside it stay
    // as they are, neither advancing nor ending.
    m_playing.RemoveIf([&](SSequenceLink& playing) {
        const bool takesPart = !zone || zone.HasSequence(playing.sequence);
        return takesPart && !playing.Advance(dt);
    });
}

bool GSequence_Player::SSequenceLink::IsOrphaned() const
{
    // One that was played on no object goes on for as long as it was asked to, even with nothing to animate.
    return playedOnObject && !object && !sequence->NamesAnyObject();
}

bool GSequence_Player::SSequenceLink::Advance(float dt)
{
    const float direction = playback.reverse ? -1.0f : 1.0f;
    frame += direction * playback.speed * dt;
    sequence->Apply(frame, object);

    const auto length = static_cast<float>(sequence->GetLength());
    const bool pastEnd = playback.reverse ? frame < 0.0f : frame > length;
    if (!pastEnd)
        return true;
    // At length 150, a forward loop at 151.5 goes on from 1.5, and a reverse one at -0.5 from
    // 149.5. Ping-pong leaves the frame where it is and turns only the direction.
    if (playback.loop)
        frame -= direction * length;
    else if (playback.pingPong)
        playback.reverse = !playback.reverse;
    return playback.loop || playback.pingPong;
}
