// Setting attributes and adding to them, at once or over a time. Numbers are never converted: the bits of a value
// are taken as the type of the attribute. A change made at once does not stop an interpolation that is under way.

#include "engine/core/attributes/GAttribute.h"
#include "engine/script/GActionCall.h"
#include "engine/script/GInterpolator.h"
#include "engine/script/actions/Actions.h"
#include "platform/core/ZRApp.h"

#include <bit>

namespace {

// The parameters of all of these actions.
enum { kTarget, kValue, kSeconds };

enum class Sign { Plus, Minus };

bool IsFloat(const GAttribute& attribute)
{
    return attribute.GetKind() == GAttributeType::Float;
}

/// Bools and enumerations can be added to, but colours cannot.
bool IsSummable(const GAttribute& attribute)
{
    return IsFloat(attribute) || attribute.value.IsInteger();
}

/// For a number or a colour.
void MoveTo(GAttribute& target, int32_t bits, float seconds)
{
    if (seconds != 0.0f)
        g_interpolator.Interpolate(target, bits, seconds);
    else if (!target.value.StoreBits(bits))
        target.SetColor(static_cast<uint32_t>(bits));
    target.flags |= kAttributeChanged;
}

void SetToNumber(GAttribute& target, int32_t bits, float seconds)
{
    const bool alreadyThere = IsFloat(target) ? target.GetFloat() == std::bit_cast<float>(bits)
                                              : target.value.IsInteger() && target.GetInt() == bits;
    if (!alreadyThere)
        MoveTo(target, bits, seconds);
}

/// A literal that would stand for an address of the wrong kind is not taken, but still counts as a change.
void SetToLiteral(GAttribute& target, const GActionCall& call, GObject* other)
{
    const GActionParam& value = call.Param(kValue);
    switch (target.GetKind()) {
    case GAttributeType::Text:
        if (value.Get<char*>())
            target.value.StoreText(call.Text(kValue));
        break;
    case GAttributeType::Object:
        if (const auto selector = value.GetSelector())
            target.SetObject(selector->Resolve(call.My(), other));
        break;
    case GAttributeType::Sequence:
        if (value.Get<GSequence*>() || value.GetNumber() == 0)
            target.SetSequence(call.Sequence(kValue));
        break;
    default:
        if (const auto bits = value.GetNumber())
            return SetToNumber(target, *bits, call.Float(kSeconds));
    }
    target.flags |= kAttributeChanged;
}

/// A source of the wrong kind leaves the value alone, but still counts as a change.
void SetToAttribute(GAttribute& target, const GAttribute& source, float seconds)
{
    if (target.value.IsNumber() && source.value.IsNumber())
        MoveTo(target, source.GetInt(), seconds);
    else if (target.GetKind() == source.GetKind() && target.GetKind() != GAttributeType::VectorColor)
        target.Set(source.value);
    target.flags |= kAttributeChanged;
}

/// `other` is what a value of OTHER stands for.
bool Set(GAttribute* target, const GActionCall& call, GObject* other)
{
    if (!call.Has(kValue))
        return true;
    if (target && !call.Param(kValue).IsReference())
        SetToLiteral(*target, call, other);
    else if (const GAttribute* source = target ? call.Source(kValue) : nullptr)
        SetToAttribute(*target, *source, call.Float(kSeconds));
    return true;
}

/// The bits of the attribute's value plus or minus `amount`. Integers wrap.
int32_t Sum(const GAttribute& target, Sign sign, int32_t amount)
{
    const auto sum = [sign](auto a, auto b) { return std::bit_cast<int32_t>(sign == Sign::Plus ? a + b : a - b); };
    return IsFloat(target) ? sum(target.GetFloat(), std::bit_cast<float>(amount))
                           : sum(static_cast<uint32_t>(target.GetInt()), static_cast<uint32_t>(amount));
}

/// A negative time makes the amount of a float a rate a second, for scripts that run in every frame.
bool AddLiteral(GAttribute* target, Sign sign, const GActionCall& call, float seconds)
{
    std::optional<int32_t> amount = call.Param(kValue).GetNumber();
    if (!target || !amount || !IsSummable(*target))
        return true;
    if (seconds < 0.0f && IsFloat(*target))
        amount = std::bit_cast<int32_t>(std::bit_cast<float>(*amount) * g_App->frameStep);
    MoveTo(*target, Sum(*target, sign, *amount), seconds > 0.0f ? seconds : 0.0f);
    return true;
}

void AddAttribute(GAttribute& target, const GAttribute& source, float seconds)
{
    if (source.value.IsNumber() && IsSummable(target))
        MoveTo(target, Sum(target, Sign::Plus, source.GetInt()), seconds);
    target.flags |= kAttributeChanged;
}

/// Attribute of MY, literal or attribute, seconds. As a value, OTHER means MY.
bool action_Set_My(const GActionCall& call)
{
    return Set(call.AttributeOn(call.My(), kTarget), call, call.My());
}

/// Attribute of OTHER, literal or attribute, seconds. As a value, OTHER means MY.
bool action_Set_Other(const GActionCall& call)
{
    return Set(call.AttributeOn(call.Other(), kTarget), call, call.My());
}

/// Attribute of a named object, literal or attribute, seconds.
bool action_Set_Object(const GActionCall& call)
{
    return Set(call.Target(kTarget), call, call.Other());
}

/// Attribute of MY, literal, seconds.
bool action_Add_To_My(const GActionCall& call)
{
    return AddLiteral(call.AttributeOn(call.My(), kTarget), Sign::Plus, call, call.Float(kSeconds));
}

/// Attribute of OTHER, literal, seconds.
bool action_Add_To_Other(const GActionCall& call)
{
    return AddLiteral(call.AttributeOn(call.Other(), kTarget), Sign::Plus, call, call.Float(kSeconds));
}

/// Attribute of a named object, literal or attribute, seconds. An attribute is never taken as a rate.
bool action_Add_To_Object(const GActionCall& call)
{
    GAttribute* target = call.Target(kTarget);
    const GAttribute* source = call.Source(kValue);
    if (!target || !source)
        return AddLiteral(target, Sign::Plus, call, call.Float(kSeconds));
    AddAttribute(*target, *source, call.Float(kSeconds));
    return true;
}

/// Attribute of MY, literal, seconds.
bool action_Sub_From_My(const GActionCall& call)
{
    return AddLiteral(call.AttributeOn(call.My(), kTarget), Sign::Minus, call, call.Float(kSeconds));
}

/// Attribute of OTHER, literal.
bool action_Sub_From_Other(const GActionCall& call)
{
    return AddLiteral(call.AttributeOn(call.Other(), kTarget), Sign::Minus, call, 0.0f);
}

/// Attribute of a named object, literal.
bool action_Sub_From_Object(const GActionCall& call)
{
    return AddLiteral(call.Target(kTarget), Sign::Minus, call, 0.0f);
}

constexpr GVSLCommand kActions[] = {
    {"SET_MY", action_Set_My},
    {"SET_OTHER", action_Set_Other},
    {"SET_OBJECT", action_Set_Object},
    {"ADD_TO_MY", action_Add_To_My},
    {"ADD_TO_OTHER", action_Add_To_Other},
    {"ADD_TO_OBJECT", action_Add_To_Object},
    {"SUB_FROM_MY", action_Sub_From_My},
    {"SUB_FROM_OTHER", action_Sub_From_Other},
    {"SUB_FROM_OBJECT", action_Sub_From_Object},
};

}  // namespace

constexpr GActionTable g_attributeActions = kActions;
