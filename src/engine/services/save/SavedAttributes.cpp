/*
 * Turns an object's attributes into a run of tagged name and value pairs, and such a run back into
 * attributes. Writing walks the object's attribute list and lets one function choose each value's
 * tag, or leave the attribute out. Reading is in two steps: the bytes first become records whose
 * texts are views into them, and the records are then applied to an object by name. The bytes must
 * therefore outlive the records, and a caller can check the reader between the steps, before any
 * object is changed.
 */
#include "engine/services/save/SavedAttributes.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/GTweak.h"
#include "platform/util/ByteReader.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Vector.h"

#include <algorithm>
#include <optional>

namespace {

// One byte of tag and four of length for the name, then one byte of tag and one of value: 1 + 4 +
// 1 + 1.
constexpr size_t kSmallestAttribute = 7;  // an empty name and a bool

/// Nothing for an attribute that is not to be written.
std::optional<DataTag> TagOf(const GAttribute& attribute, AttributeChoice choice)
{
    // The two flags are tested apart, so an attribute that has both is left out of the Saved
    // choice but written for the Persistent one.
    const bool chosen = choice == AttributeChoice::Saved ? !(attribute.flags & kAttributeNotSaved)
                                                         : (attribute.flags & kAttributePersistent) != 0;
    if (!chosen)
        return std::nullopt;

    switch (attribute.GetKind()) {
    case GAttributeType::Float:
        return DataTag::Float;
    case GAttributeType::Int:
    case GAttributeType::Color:
        return DataTag::Integer;
    case GAttributeType::Bool:
        return DataTag::Bool;
    case GAttributeType::Enum:
        return DataTag::Enum;
    case GAttributeType::Text:
        return DataTag::String;
    case GAttributeType::VectorColor:
        return DataTag::Color;
    default:
        break;
    }

    // The value is read as an object only once the type is known to be ObjectField. The name must
    // not be empty because the name is all that is written to find the object again.
    const GObject* object = attribute.GetType() == GAttributeType::ObjectField ? attribute.value.GetObject() : nullptr;
    return object && *object->GetName() ? std::optional{DataTag::Object} : std::nullopt;
}

void WriteValue(CDataBuffer& out, DataTag tag, const GAttribute& attribute)
{
    switch (tag) {
    case DataTag::Integer:
        return out.WriteInteger(attribute.GetInt());
    case DataTag::Bool:
        return out.WriteBool(attribute.GetInt() != 0);
    case DataTag::Enum:
        return out.WriteEnum(attribute.GetInt());
    case DataTag::Float:
        return out.WriteFloat(attribute.GetFloat());
    case DataTag::String:
        return out.WriteString(attribute.value.GetText());
    case DataTag::Object:
        out.WriteDataType(tag);
        out.WriteRawString(attribute.value.GetObject()->GetName());
        return out.WriteString(attribute.value.GetObject()->GetRoot()->GetName());
    case DataTag::Color:
        // A component beyond 0 to 1 wraps round.
        out.WriteDataType(tag);
        // The four bytes go out in component order without a length, and ReadValue takes them back
        // as a single 32-bit number.
        for (int component = 0; component < 4; ++component)
            out.WriteRawByte(static_cast<uint8_t>(Saturate((*attribute.value.GetVector())[component] * 255.0f)));
        return;
    }
}

std::string_view ReadRawString(ByteReader& in)
{
    return in.FixedString(in.U32());
}

// Numbers are kept as raw bits here, and Apply gives them their type from the tag. An object is
// its own name without a tag, followed by its root's name with one, which matches the order in
// WriteValue.
void ReadValue(ByteReader& in, SavedAttribute& attribute)
{
    attribute.tag = static_cast<DataTag>(in.U8());
    switch (attribute.tag) {
    case DataTag::Integer:
    case DataTag::Enum:
    case DataTag::Float:
    case DataTag::Color:
        attribute.bits = in.U32();
        return;
    case DataTag::Bool:
        attribute.bits = in.U8() != 0;
        return;
    case DataTag::String:
        attribute.text = ReadRawString(in);
        return;
    case DataTag::Object:
        attribute.text = ReadRawString(in);
        attribute.root = ReadTaggedString(in);
        return;
    }
    // The size of a value follows from its tag, so after an unknown one the start of the next
    // attribute cannot be found.
    in.Fail("a value is of no known kind");
}

void Apply(const SavedAttribute& attribute, GObject& object)
{
    switch (attribute.tag) {
    case DataTag::Integer:
        return object.SetAttrib(attribute.name, static_cast<int32_t>(attribute.bits));
    case DataTag::Bool:
        return object.SetAttrib_Bool(attribute.name, static_cast<int32_t>(attribute.bits));
    case DataTag::Enum:
        return object.SetAttrib_Enum(attribute.name, static_cast<int32_t>(attribute.bits));
    case DataTag::Float:
        return object.SetAttrib(attribute.name, std::bit_cast<float>(attribute.bits));
    case DataTag::String:
        return object.SetAttrib(attribute.name, attribute.text);
    case DataTag::Color:
        return object.SetAttrib_Color(attribute.name, attribute.bits);
    case DataTag::Object:
        const GSceneRoot* root = FindRoot(attribute.root);
        if (GObject* named = root ? root->GetObj(attribute.text) : nullptr)
            object.SetAttrib(attribute.name, named);
    }
}

}  // namespace

// Shares TagOf with WriteAttributes, so for an unchanged object the count equals the number of
// pairs written. WriteAttributes puts out no count itself.
int32_t CountAttributes(GObject& object, AttributeChoice choice)
{
    int32_t count = 0;
    for (const GAttribute& attribute : object.GetAttribList())
        count += TagOf(attribute, choice).has_value();
    return count;
}

void WriteAttributes(CDataBuffer& out, GObject& object, AttributeChoice choice)
{
    for (const GAttribute& attribute : object.GetAttribList()) {
        if (const std::optional<DataTag> tag = TagOf(attribute, choice)) {
            out.WriteString(attribute.name);
            WriteValue(out, *tag, attribute);
        }
    }
}

SavedAttributes ReadAttributes(ByteReader& in)
{
    return ReadAttributes(in, in.Count(kSmallestAttribute));
}

SavedAttributes ReadAttributes(ByteReader& in, int32_t count)
{
    // A negative count gives an empty list. Otherwise the list has its full length even if the
    // reader fails half way, so its size does not show that the read succeeded.
    SavedAttributes attributes(std::max(count, 0));
    for (SavedAttribute& attribute : attributes) {
        attribute.name = ReadTaggedString(in);
        ReadValue(in, attribute);
    }
    return attributes;
}

std::string_view ReadTaggedString(ByteReader& in)
{
    in.Skip(sizeof(DataTag));
    return ReadRawString(in);
}

void ApplyAttributes(const SavedAttributes& attributes, GObject& object)
{
    for (const SavedAttribute& attribute : attributes)
        Apply(attribute, object);
}

GSceneRoot* FindRoot(std::string_view name)
{
    for (GSceneRoot* root : g_scopes) {
        if (root->GetName() == name)
            return root;
    }
    return nullptr;
}
