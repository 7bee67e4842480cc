/*
 * Writes the values of a keyframe animation at a given frame into the attributes of objects. The
 * current frame is kept by g_sequencePlayer, which holds plain pointers to sequences, so Delete
 * makes it let go before the channels are dropped.
 */
#include "engine/script/GSequence.h"

#include "engine/core/GObject.h"
#include "engine/script/GSequence_Player.h"

#include <algorithm>

void GSequence::Init(GSceneRoot& root, std::string_view name)
{
    m_root = &root;
    m_length = kDefaultLength;
    SetEngineName(m_name, name);
}

void GSequence::Delete()
{
    g_sequencePlayer.StopEverywhere(*this);
    m_channels = {};
}

void GSequence::Apply(float frame, GObject* playedOn) const
{
    for (const GSequenceChannel& objectChannel : m_channels) {
        // With a start frame of 30, frame 29.5 writes nothing and frame 30 does.
        if (static_cast<float>(objectChannel.startFrame) > frame)
            continue;
        for (const GAttributeChannel& channel : objectChannel.attributes) {
            // An unbound attribute channel goes to `playedOn`, whatever object its group names. A
            // bound one whose group names OTHER finds null and is skipped.
            const GObject* object = channel.bound ? objectChannel.object.Resolve(playedOn, nullptr) : playedOn;
            if (GAttribute* attribute = object ? object->GetAttribute(channel.code) : nullptr)
                channel.Interpolate(frame, *attribute);
        }
    }
}

bool GSequence::Animates(const GObject& object, GObject* playedOn) const
{
    return std::any_of(m_channels.begin(), m_channels.end(), [&](const GSequenceChannel& channel) {
        return channel.object.Resolve(playedOn, nullptr) == &object;
    });
}

bool GSequence::NamesAnyObject() const
{
    return std::any_of(m_channels.begin(), m_channels.end(),
                       [](const GSequenceChannel& channel) { return channel.object.Resolve(nullptr, nullptr); });
}
