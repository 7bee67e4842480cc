#pragma once

#include "engine/script/GAttributeChannel.h"
#include "engine/script/GObjectSelector.h"

#include <cstdint>
#include <string_view>

class ByteReader;
class GSceneRoot;

/// What a sequence does to one object.
struct GSequenceChannel {
    GObjectSelector object;  ///< MY is the object that the sequence is played on.
    int32_t startFrame = 0;  ///< Before this frame the object is left alone.
    HeapArray<GAttributeChannel> attributes;
};

/// A keyframe animation of the attributes of any number of objects; GSequence_Player plays it.
/// It belongs to the sequence manager of a scene root, and lasts until that root is emptied.
class GSequence {
public:
    static constexpr int32_t kDefaultLength = 150;

    /// For the manager: makes this an empty sequence of `root`.
    void Init(GSceneRoot& root, std::string_view name);

    /// Stops the sequence wherever it plays, and drops its channels.
    void Delete();

    const char* GetName() const { return m_name; }
    GSceneRoot* GetRoot() const { return m_root; }

    /// In frames.
    int32_t GetLength() const { return m_length; }

    /// Replaces the channels by those of the body that starts, with the sequence's name, at the reader's position.
    /// A bad body fails the reader and leaves the sequence empty.
    bool LoadFromFile_Bin(ByteReader& in);

    /// Writes the values at `frame`. `playedOn` may be null. Channels of objects that have been removed do nothing.
    void Apply(float frame, GObject* playedOn) const;

    /// Whether it has a channel for `object` when it is played on `playedOn`.
    bool Animates(const GObject& object, GObject* playedOn) const;

    /// Whether any object that it names is still there, so that it has work to do when played on none.
    bool NamesAnyObject() const;

private:
    HeapArray<GSequenceChannel> m_channels;
    int32_t m_length = kDefaultLength;
    GSceneRoot* m_root = nullptr;
    char m_name[kEngineNameSize] = {};
};
