// The body of a sequence in a scene file.

#include "engine/core/GSceneRoot.h"
#include "engine/core/loading/GSceneReference.h"
#include "engine/script/GSequence.h"
#include "engine/script/SceneFileFields.h"

namespace {

// The least that each kind of record takes in the file, in bytes.
constexpr size_t kObjectChannelSize = 16;
constexpr size_t kAttributeChannelSize = 12;
// Frame, type tag, value and flags, four bytes each.
constexpr size_t kKeySize = 16;

// The value's type comes from the key's own tag and is not compared with the attribute it is meant
// for.
GVariant ReadKeyValue(ByteReader& in)
{
    switch (ReadTag(in)) {
    case 'B':
        return GVariant::Bool(in.I32());
    case 'E':
        return GVariant::Enum(in.I32());
    case 'I':
        return GVariant::Int(in.I32());
    case 'F':
        return GVariant::Float(in.F32());
    default:
        in.Fail("a sequence has a key of an unknown type");
        return {};
    }
}

void ReadAttributeChannel(ByteReader& in, const GObject* object, GAttributeChannel& channel)
{
    ReadMemberName(in, channel.code);
    // Settled once, at load: a channel whose reference gave no object, or whose object lacks the
    // attribute, is kept but marked as not bound.
    channel.bound = object && object->HasAttribute(channel.code);
    const int32_t keyCount = in.Count(kKeySize);
    channel.flags = in.U32();
    // The braces guarantee that frame, value and flags are read in this order.
    for (SAttribKey& key : Allocate(in, channel.keys, keyCount))
        key = {.frame = in.I32(), .value = ReadKeyValue(in), .flags = in.U32()};
}

void ReadObjectChannel(ByteReader& in, GSceneRoot& root, GSequenceChannel& channel)
{
    const std::string_view reference = in.PaddedString();
    GObject* object = GSceneReference(root, reference).Object();
    // "ME" is kept as a selector, to be resolved later, while other references are fixed to the
    // object found now. The attribute channels below are still checked against the looked-up
    // `object`, even for "ME".
    channel.object = reference == "ME" ? GObjectSelector(GObjectSelector::Kind::My) : object;
    const int32_t attributeCount = in.Count(kAttributeChannelSize);
    channel.startFrame = in.I32();
    in.I32();  // a second frame, which has no effect
    for (GAttributeChannel& attribute : Allocate(in, channel.attributes, attributeCount))
        ReadAttributeChannel(in, object, attribute);
}

}  // namespace

bool GSequence::LoadFromFile_Bin(ByteReader& in)
{
    // Drops what an earlier load left. A failed read is noticed after the loop and clears the
    // sequence again, so no half-read channels remain.
    Delete();
    in.PaddedString();  // the name
    const int32_t channelCount = in.Count(kObjectChannelSize);
    m_length = in.I32();
    for (GSequenceChannel& channel : Allocate(in, m_channels, channelCount))
        ReadObjectChannel(in, *m_root, channel);
    if (!in.Ok())
        Delete();
    return in.Ok();
}
