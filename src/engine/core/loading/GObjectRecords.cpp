// The two records by which a scene file describes an object. A name that refers to nothing is not an error.

#include "engine/core/GSceneRoot.h"
#include "engine/core/loading/GSceneReference.h"
#include "engine/services/IDesignLayer.h"
#include "engine/services/IMidLayer.h"
#include "platform/util/ByteReader.h"

#include <algorithm>
#include <bit>

namespace {

/// The least that an entry of any list takes.
constexpr size_t kWord = 4;

/// A record's totals are only forecasts. The lists grow if they have to, so a wild one need not be believed.
constexpr int32_t kMostToReserve = 256;

enum class Letter : char {
    Bool = 'B',
    Color = 'C',
    Enum = 'E',
    Float = 'F',
    Int = 'I',
    Object = 'O',
    Sequence = 'Q',
    Text = 'S',
};

Letter ReadLetter(ByteReader& in)
{
    const auto letter = static_cast<Letter>(in.U8());
    in.Skip(kWord - 1);
    return letter;
}

GSetType ReadSetType(ByteReader& in)
{
    return static_cast<GSetType>(in.I32());
}

int32_t ReadTotal(ByteReader& in)
{
    const int32_t total = in.I32();
    return in.Require(total >= 0, "an object has a negative count") ? total : 0;
}

/// Reads how many of `total` entries the record leaves out, and gives how many it lists.
int32_t ReadListedCount(ByteReader& in, int32_t total)
{
    const int32_t unlisted = ReadTotal(in);
    return in.Require(unlisted <= total, "an object's counts disagree") ? total - unlisted : 0;
}

template <class ReadEntry>
void ReadList(ByteReader& in, GObject& object, int32_t count, ReadEntry readEntry)
{
    for (int32_t entry = 0; entry < count && in.Ok(); ++entry)
        readEntry(in, object);
}

/// An empty text clears the attribute. A scene that is not loaded leaves it as it is.
template <class Target>
void SetLink(GObject& object, std::string_view name, std::string_view text, Target* (GSceneReference::*find)() const)
{
    const GSceneReference reference(*object.GetRoot(), text);
    if (text.empty() || reference.HasScene())
        object.SetAttrib(name, (reference.*find)());
}

// The object record

void ReadSet(ByteReader& in, GObject& object)
{
    const GSetType type = ReadSetType(in);
    if (in.Require(object.GetRoot()->GetRegisteredSet(type), "a data set is of an unknown type"))
        in.Require(object.AddDataSet(type), "there is no room for a data set");
}

/// A text needs a buffer, which only a data set can give it. Such an attribute is made a float, and stays 0.
GVariant NewAttributeValue(Letter letter)
{
    switch (letter) {
    case Letter::Int:
        return GVariant::Int(0);
    case Letter::Bool:
        return GVariant::Bool(false);
    case Letter::Enum:
        return GVariant::Enum(0);
    case Letter::Color:
        return GVariant::Color(0);
    case Letter::Object:
        return GVariant::Object(nullptr);
    default:
        return GVariant::Float(0.0f);
    }
}

void ReadAttribute(ByteReader& in, GObject& object)
{
    const bool create = in.U32() != 0;
    const std::string_view name = in.PaddedString();
    const Letter letter = ReadLetter(in);
    if (create && !object.RegisterAttribute(name, nullptr, NewAttributeValue(letter)))
        in.Require(object.HasAttribute(name.substr(0, kMemberNameLength)), "there is no room for an attribute");

    switch (letter) {
    case Letter::Float:
        return object.SetAttrib(name, in.F32());
    case Letter::Int:
        return object.SetAttrib(name, in.I32());
    case Letter::Enum:
        return object.SetAttrib_Enum(name, in.I32());
    case Letter::Bool:
        return object.SetAttrib_Bool(name, in.I32());
    case Letter::Color:
        return object.SetAttrib_Color(name, std::rotl(in.U32(), 8));  // the file has alpha first
    case Letter::Text:
        return object.SetAttrib(name, in.PaddedString());
    case Letter::Object:
        return SetLink(object, name, in.PaddedString(), &GSceneReference::Object);
    default:
        return;  // no value follows
    }
}

void ReadChild(ByteReader& in, GObject& object)
{
    const GSceneRoot& root = *object.GetRoot();
    if (GObject* child = root.GetObj(in.PaddedString())) {
        const bool adopted = child != root.GetRootObject() && object.AddChild(*child, GKeepPose::Local);
        in.Require(adopted, "an object lies under itself, or there is no room for it");
    }
}

// The definition record

void ReadCustomBlock(ByteReader& in, GObject& object)
{
    // Only the type knows how long its block is, so there is no reading past one that nobody takes.
    GDataSet* set = object.GetDataSet(ReadSetType(in));
    if (in.Require(set && set->callbacks->HandleCustomTag, "a custom block has no data set to read it"))
        set->callbacks->HandleCustomTag(object, *set, {.readFrom = &in});
}

void ReadSharedSet(ByteReader& in, GObject& object)
{
    const GSetType type = ReadSetType(in);
    const std::string_view scene = in.PaddedString();
    GObject* owner = GSceneReference(*object.GetRoot(), scene, in.PaddedString()).Object();
    if (GDataSet* set = owner ? owner->GetDataSet(type) : nullptr)
        object.AddDataSet_AsReference(*set);
}

/// A definition that reaches into a scene that is not loaded is worth a word to the designers.
void WarnOfMissingScene(const GObject& object, std::string_view attribute, std::string_view text)
{
    const size_t colon = text.find(':');
    if (colon == text.npos || GSceneReference(*object.GetRoot(), text).HasScene())
        return;
    const std::string_view scene = text.substr(0, colon);
    const std::string_view rest = text.substr(colon + 1);
    const auto length = [](std::string_view part) { return static_cast<int>(part.size()); };
    IMidLayer::connectToDesignLayer().DebugMsgf("WARN: %s.%.*s = %.*s:%.*s. Couldn't find root %.*s!\n",
                                                object.GetName(), length(attribute), attribute.data(), length(scene),
                                                scene.data(), length(rest), rest.data(), length(scene), scene.data());
}

void ReadLink(ByteReader& in, GObject& object)
{
    const std::string_view name = in.PaddedString();
    const Letter letter = ReadLetter(in);
    if (letter != Letter::Object && letter != Letter::Sequence)
        return;
    const std::string_view text = in.PaddedString();
    if (letter == Letter::Object)
        SetLink(object, name, text, &GSceneReference::Object);
    else
        SetLink(object, name, text, &GSceneReference::Sequence);
    WarnOfMissingScene(object, name, text);
}

void ReadBehavior(ByteReader& in, GObject& object)
{
    const std::string_view name = in.PaddedString();
    const std::string_view text = in.PaddedString();
    GSceneRoot& root = *object.GetRoot();
    GScript* own = root.GetScript(text);
    object.SetBehavior(name, own ? own : GSceneReference(root, text).Script());
}

}  // namespace

bool GObject::LoadFromFile_Bin(ByteReader& in)
{
    in.PaddedString();
    const int32_t sets = ReadTotal(in);
    const int32_t attributes = ReadTotal(in);
    const int32_t children = in.Count(kWord);
    const int32_t behaviors = ReadTotal(in);
    const int32_t listedSets = ReadListedCount(in, sets);
    const int32_t listedAttributes = ReadListedCount(in, attributes);

    Reserve({.attributes = std::min(attributes, kMostToReserve),
             .behaviors = std::min(behaviors, kMostToReserve),
             .children = std::min(children, kMostToReserve),
             .sets = std::min(sets, kMostToReserve)});

    ReadList(in, *this, listedSets, ReadSet);
    ReadList(in, *this, listedAttributes, ReadAttribute);
    ReadList(in, *this, children, ReadChild);
    return in.Ok();
}

bool GObject::LoadFromFile_BinDef(ByteReader& in)
{
    in.PaddedString();
    const int32_t blocks = in.Count(kWord);
    const int32_t sharedSets = in.Count(kWord);
    const int32_t links = in.Count(kWord);
    const int32_t behaviors = in.Count(kWord);

    ReadList(in, *this, blocks, ReadCustomBlock);
    ReadList(in, *this, sharedSets, ReadSharedSet);
    ReadList(in, *this, links, ReadLink);
    ReadList(in, *this, behaviors, ReadBehavior);
    return in.Ok();
}
