/*
 * Works out what an attribute is worth at a given frame from the keys around it. Interpolate finds
 * the two keys that enclose the frame, turns the frame into a share t of the way between them, and
 * then copies a key, blends two keys in a straight line or runs a cubic through four. The helpers
 * do the sums in floats, and StoreBlend puts the result back as the keys' type and marks the
 * attribute as changed.
 */
#include "engine/script/GAttributeChannel.h"

#include "engine/core/attributes/GAttribute.h"
#include "platform/util/Saturate.h"
#include "platform/util/math/Math.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

constexpr float kFullTurn = 360.0f;

/// A key's bits, read as the type that is being blended.
float ValueAs(GAttributeType type, const GVariant& value)
{
    // The dereference relies on each key holding a number.
    const int32_t bits = *value.GetBits();
    return type == GAttributeType::Float ? std::bit_cast<float>(bits) : static_cast<float>(bits);
}

/// Only the turn towards zero is tried, so this is not always the shorter arc. Sequences are authored to suit.
float NearerAngle(float from, float to)
{
    // From -170 to 170 the target becomes -190, a way of 20 degrees. From 350 to 10 the candidate
    // is -350, which is farther, so the value runs down through 340 degrees.
    const float turned = to < 0.0f ? to + kFullTurn : to - kFullTurn;
    return Math::Abs(turned - from) < Math::Abs(to - from) ? turned : to;
}

/// A blend counts as a change even when it leaves the value as it was.
void StoreBlend(GAttributeType type, float value, GAttribute& attribute)
{
    if (attribute.value.StoreBits(type == GAttributeType::Float ? std::bit_cast<int32_t>(value) : Saturate(value)))
        attribute.flags |= kAttributeChanged;
}

void LerpVariant(float t, const GVariant& from, const GVariant& to, GAttribute& attribute)
{
    const GAttributeType type = from.GetType();
    const float a = ValueAs(type, from);
    float b = ValueAs(type, to);
    if (type == GAttributeType::Float && attribute.flags & kAttributeAngle)
        b = NearerAngle(a, b);
    StoreBlend(type, b * t + a * (1.0f - t), attribute);
}

void CubicInterpolateVariant(float t, const GVariant& before, const GVariant& from, const GVariant& to,
                             const GVariant& after, GAttribute& attribute)
{
    const GAttributeType type = from.GetType();
    const float p0 = ValueAs(type, before);
    const float p1 = ValueAs(type, from);
    const float p2 = ValueAs(type, to);
    const float p3 = ValueAs(type, after);
    // The curve passes through p1 at t = 0 and p2 at t = 1; the outer two only bend it. Values 0,
    // 0, 10, 0 give 6.25 at t = 0.5, where a straight line gives 5.
    const float c0 = p3 - p2 - p0 + p1;
    const float c1 = p0 - p1 - c0;
    const float c2 = p2 - p0;
    const float squared = t * t;
    StoreBlend(type, c0 * t * squared + c1 * squared + c2 * t + p1, attribute);
}

}  // namespace

bool GAttributeChannel::Interpolate(float frame, GAttribute& attribute) const
{
    if (keys.empty())
        return false;

    const SAttribKey* first = keys.begin();
    const SAttribKey* last = keys.end() - 1;
    // With keys at 0, 10 and 20, frame 10 finds the key at 10 as `to`, and `from` is the key at 0.
    // That is why a hold still covers the next key's own frame.
    const SAttribKey* to =
        std::find_if(first, last + 1, [&](const SAttribKey& key) { return static_cast<float>(key.frame) >= frame; });
    const SAttribKey* from = to == first ? first : to - 1;
    // The first test covers frames up to the first key, the second those past the last, where the
    // search has run off the end and `to` must not be read.
    if (to == first || from == last || from->flags & SAttribKey::kHold) {
        attribute = from->value;
        return true;
    }

    const auto start = static_cast<float>(from->frame);
    // Here `from` lies before the frame and `to` at or after it, so the divisor is above 0 even if
    // two keys share a frame, and t is above 0 and at most 1.
    float t = (frame - start) / (static_cast<float>(to->frame) - start);
    if (flags & kCosineEase)
        t = 0.5f * (1.0f - std::cos(t * Math::Pi));

    const GAttributeType type = from->value.GetType();
    if (type == GAttributeType::Bool || type == GAttributeType::Enum) {
        // Bools and enumerations have nothing in between: they switch when t reaches 1, on the
        // next key's frame.
        attribute = t < 1.0f ? from->value : to->value;
    } else if (flags & kCubic && !(flags & kCosineEase)) {
        // At either end of the channel the missing outer neighbour is replaced by the end key
        // itself.
        const SAttribKey* before = from == first ? from : from - 1;
        const SAttribKey* after = to == last ? to : to + 1;
        CubicInterpolateVariant(t, before->value, from->value, to->value, after->value, attribute);
    } else {
        LerpVariant(t, from->value, to->value, attribute);
    }
    return true;
}
