/*
 * Writes values into attributes through typed setters and marks them changed. A setter leaves an
 * attribute of an unsuitable kind as it is, without raising the flag. Set picks the setter by the
 * source's kind; assignment falls back on it for most kinds but treats objects, sequences and
 * packed colours itself, so that it neither moves the owner nor flags an equal reference.
 */
#include "engine/core/attributes/GAttribute.h"

#include "engine/core/GObject.h"
#include "engine/core/VectorColor.h"

void GAttribute::SetInt(int32_t number)
{
    // An attribute without bits compares unequal to every number, so it is StoreBits that turns it
    // down.
    if (value.GetBits() != number && value.StoreBits(number))
        flags |= kAttributeChanged;
}

void GAttribute::SetFloat(float number)
{
    // Whatever the number's kind, the old bits are compared as a float: 0 and -0 are equal, a NaN is always new.
    if (!value.IsNumber())
        return;
    if (GetFloat() != number)
        flags |= kAttributeChanged;
    // Stored even when no change is flagged, so -0 does replace 0. The bits go in unconverted: 1.0
    // written to an integer attribute reads back as 1065353216.
    value.StoreBits(std::bit_cast<int32_t>(number));
}

void GAttribute::SetText(std::string_view text)
{
    const char* current = value.GetText();
    // The text is cut to the capacity first, or one too long for the field would count as new at
    // every call. With a capacity of 4, "abcdef" equals a stored "abcd".
    if (!current || text.substr(0, value.GetTextCapacity()) == current)
        return;
    value.StoreText(text);
    flags |= kAttributeChanged;
}

void GAttribute::SetColor(uint32_t rgba)
{
    // When the packed form is refused, 0xFF0000FF goes on to SetVector as (1, 0, 0, 1).
    if (value.StoreBits(static_cast<int32_t>(rgba)))
        flags |= kAttributeChanged;
    else
        SetVector(UnpackVectorColor(rgba));
}

void GAttribute::SetVector(const Vector& color)
{
    if (Vector* field = value.GetVector()) {
        *field = color;
        flags |= kAttributeChanged;
    }
}

void GAttribute::SetObject(GObject* object)
{
    const bool stored = owner->IsOverrideParent(*this) ? owner->SetOverrideParent(object) : value.StoreObject(object);
    if (stored)
        flags |= kAttributeChanged;
}

void GAttribute::SetSequence(GSequence* sequence)
{
    if (value.StoreSequence(sequence))
        flags |= kAttributeChanged;
}

void GAttribute::Set(const GVariant& source)
{
    switch (source.GetKind()) {
    case GAttributeType::Float:
        return SetFloat(std::bit_cast<float>(*source.GetBits()));
    case GAttributeType::Int:
    case GAttributeType::Bool:
    case GAttributeType::Enum:
        return SetInt(*source.GetBits());
    case GAttributeType::Text:
        return SetText(source.GetText());
    case GAttributeType::Color:
        return SetColor(static_cast<uint32_t>(*source.GetBits()));
    case GAttributeType::VectorColor:
        return SetVector(*source.GetVector());
    case GAttributeType::Object:
        return SetObject(source.GetObject());
    case GAttributeType::Sequence:
        return SetSequence(source.GetSequence());
    default:
        return;
    }
}

GAttribute& GAttribute::operator=(const GVariant& source)
{
    switch (source.GetKind()) {
    case GAttributeType::Object: {
        GObject* object = source.GetObject();
        // If B is a child of A, making B the override parent of A would close a loop, so that
        // write is dropped.
        const bool makesLoop = object && owner->IsOverrideParent(*this) && object->DescendsFrom(*owner);
        if (object != value.GetObject() && !makesLoop && value.StoreObject(object))
            flags |= kAttributeChanged;
        break;
    }
    case GAttributeType::Sequence:
        if (source.GetSequence() != value.GetSequence())
            SetSequence(source.GetSequence());
        break;
    case GAttributeType::Color:
        if (value.StoreBits(*source.GetBits()))
            flags |= kAttributeChanged;
        break;
    default:
        Set(source);
    }
    return *this;
}
