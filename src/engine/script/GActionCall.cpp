/*
 * Reads an action's parameters with a fallback for whatever is missing or of another kind. The
 * typed getters go through Param, and the attribute getters meet in AttributeOr, which picks the
 * object, and AttributeOn, which looks up the name on it.
 */
#include "engine/script/GActionCall.h"

#include "engine/core/GObject.h"

#include <bit>

const GActionParam& GActionCall::Param(int32_t index) const
{
    // Static, because a reference to it is returned.
    static const GActionParam absent;
    return Has(index) ? m_params[index] : absent;
}

int32_t GActionCall::Int(int32_t index, int32_t fallback) const
{
    return Param(index).GetOr(fallback);
}

float GActionCall::Float(int32_t index, float fallback) const
{
    // The fallback makes the round trip as bits and comes back unchanged, while a stored integer 1
    // reads as about 1.4e-45.
    return std::bit_cast<float>(Int(index, std::bit_cast<int32_t>(fallback)));
}

const char* GActionCall::Text(int32_t index, const char* fallback) const
{
    const char* text = Param(index).GetOr<char*>(nullptr);
    return text ? text : fallback;
}

const char* GActionCall::Name(int32_t index) const
{
    const auto* reference = Param(index).Get<GAttributeReference>();
    return reference ? reference->name : "";
}

GAttribute* GActionCall::AttributeOn(GObject* object, int32_t index) const
{
    return object && Param(index).IsReference() ? object->GetAttribute(Name(index)) : nullptr;
}

std::optional<int32_t> GActionCall::Bits(int32_t index) const
{
    const GAttribute* source = Source(index);
    return source ? source->value.GetBits() : Param(index).GetBits();
}

GAttribute* GActionCall::AttributeOr(GObject* defaultObject, int32_t index) const
{
    const GObjectSelector owner = Param(index).GetOr(GAttributeReference{}).object;
    const bool named = owner.GetKind() != GObjectSelector::Kind::None;
    // A named owner that resolves to null gives null; the default object does not step in.
    return AttributeOn(named ? owner.Resolve(My(), Other()) : defaultObject, index);
}
