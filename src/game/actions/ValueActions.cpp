// Adding random amounts to attributes, and mapping values from one range into another.

#include "engine/core/GObject.h"
#include "engine/core/GRandom.h"
#include "engine/script/GActionCall.h"
#include "engine/script/GInterpolator.h"
#include "game/actions/GameActions.h"
#include "platform/core/ZRApp.h"
#include "platform/util/Saturate.h"

#include <bit>

namespace {

/// As the bits of a signed number, so that adding it wraps. The bounds compare as signed: as unsigned numbers, a range
/// from below 0 to above it would give its low end every time, and one from above 0 to below it any number at all.
uint32_t RandomInteger(int32_t low, int32_t high)
{
    const auto first = static_cast<uint32_t>(low);
    return low < high ? first + GGetRandom(0, static_cast<uint32_t>(high) - first) : first;
}

/// Attribute, low, high, seconds. To a float, negative seconds make the amount a rate per second.
bool action_Add_Rand_To_Object(const GActionCall& call)
{
    GAttribute* target = call.Source(0);
    if (!target)
        return *call.Name(0) != '\0';

    const float seconds = call.Float(3);
    int32_t sum;
    if (target->GetKind() == GAttributeType::Float) {
        const float amount = GGetRandomFloatFractionRanged(call.Float(1), call.Float(2));
        sum = std::bit_cast<int32_t>(target->GetFloat() + (seconds < 0.0f ? amount * g_App->frameStep : amount));
    } else if (target->value.IsInteger()) {
        sum = static_cast<int32_t>(target->GetInt() + RandomInteger(Saturate(call.Float(1)), Saturate(call.Float(2))));
    } else {
        return true;
    }

    if (seconds > 0.0f)
        g_interpolator.Interpolate(*target, sum, seconds);
    else
        target->value.StoreBits(sum);
    target->flags |= kAttributeChanged;
    return true;
}

/// Attribute.
bool action_Kill_Interp(const GActionCall& call)
{
    if (GAttribute* target = call.Source(0)) {
        g_interpolator.StopInterpolation(*target);
        target->flags |= kAttributeChanged;
    }
    return true;
}

/// A parameter that is a float or an integer, outright or in an attribute. Bools and enumerations are neither.
std::optional<float> ReadNumber(const GActionCall& call, int32_t index)
{
    const GAttribute* source = call.Source(index);
    const GAttributeType kind = source ? source->GetKind() : call.Param(index).GetNumberKind();
    if (kind == GAttributeType::Float)
        return std::bit_cast<float>(*call.Bits(index));
    if (kind == GAttributeType::Int)
        return static_cast<float>(*call.Bits(index));
    return std::nullopt;
}

/// Writes the point that lies `part / whole` of the way from `low` to `high`. The attribute does not count as changed.
/// A whole of 0 gives an infinity or NaN, which an integer takes saturated.
void WriteMapped(GAttribute& out, float part, float whole, float low, float high)
{
    const float value = low + part * (high - low) / whole;
    if (out.GetKind() == GAttributeType::Float)
        out.value.StoreBits(std::bit_cast<int32_t>(value));
    else if (out.GetKind() == GAttributeType::Int)
        out.value.StoreBits(Saturate(value));
}

/// The attributes value, range and out; low, high.
bool action_Normalize_Range(const GActionCall& call)
{
    if (GAttribute* out = call.Source(2); out && call.Source(0) && call.Source(1)) {
        const float value = ReadNumber(call, 0).value_or(0.0f);
        WriteMapped(*out, value, ReadNumber(call, 1).value_or(1.0f), call.Float(3), call.Float(4));
    }
    return true;
}

/// Value, minimum, maximum, the attribute out, low, high. Scenes rely on the maximum being taken for the whole range,
/// whatever the minimum.
bool action_Normalize_Range_MinMax(const GActionCall& call)
{
    const auto value = ReadNumber(call, 0), minimum = ReadNumber(call, 1), maximum = ReadNumber(call, 2);
    const auto low = ReadNumber(call, 4), high = ReadNumber(call, 5);
    GAttribute* out = call.Source(3);
    if (out && value && minimum && maximum && low && high)
        WriteMapped(*out, *value - *minimum, *maximum, *low, *high);
    return out != nullptr;
}

/// The same, but the value has to be an attribute. The four bounds are meant to be floats, and are read by their type.
bool action_Normalize_Float_MinMax(const GActionCall& call)
{
    GAttribute* out = call.Source(3);
    if (!out || !call.Source(0))
        return true;

    const auto value = ReadNumber(call, 0), minimum = ReadNumber(call, 1), maximum = ReadNumber(call, 2);
    const auto low = ReadNumber(call, 4), high = ReadNumber(call, 5);
    if (value && minimum && maximum && low && high)
        WriteMapped(*out, *value - *minimum, *maximum, *low, *high);
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"ADD_RAND_TO_OBJECT", action_Add_Rand_To_Object},
    {"KILL_INTERP", action_Kill_Interp},
    {"NORMALIZE_RANGE", action_Normalize_Range},
    {"NORMALIZE_RANGE_MINMAX", action_Normalize_Range_MinMax},
    {"NORMALIZE_FLOAT_MINMAX", action_Normalize_Float_MinMax},
};

}  // namespace

constexpr GActionTable g_valueActions = kActions;
