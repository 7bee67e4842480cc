/*
 * Runs timed blends on values that it reaches through raw addresses. The public overloads settle
 * the kind and the end value and pass them to Start, which takes an entry from the fixed list and
 * reads the starting value from the target. Update then advances each entry that takes part,
 * writes the blend into the target and drops the entry once its end is written. Since entries hold
 * pointers into records, the list must be told through StopInterpolations or RebindInterpolations
 * before such memory is freed and when it has moved.
 */
#include "engine/script/GInterpolator.h"

#include "engine/core/GObject.h"
#include "engine/core/VectorColor.h"
#include "platform/util/math/Math.h"

#include <bit>
#include <cmath>
#include <cstring>

GInterpolator g_interpolator;

namespace {

constexpr float kFullTurn = 360.0f;

/// Into -360 up to, but not including, 360, a turn at a time.
float WrapDegrees(float angle)
{
    // Where a turn is below half the angle's precision, taking it off changes nothing and the loop would never end.
    // Such an angle, an infinite one among them, has lost its direction: it counts as 0.
    if (angle - kFullTurn == angle)
        return 0.0f;
    // 725 becomes 5 and -725 becomes -5, while -360 stays as it is.
    while (angle >= kFullTurn)
        angle -= kFullTurn;
    while (angle < -kFullTurn)
        angle += kFullTurn;
    return angle;
}

float Blend(float start, float end, float progress)
{
    return progress * end + (1.0f - progress) * start;
}

uint32_t BlendColors(uint32_t start, uint32_t end, float progress)
{
    const Color a = Color::FromPacked(start);
    const Color b = Color::FromPacked(end);
    // Each channel is blended as a float and brought back into a byte by Saturate, so neighbouring
    // channels cannot spill into one another.
    const auto blend = [progress](uint8_t from, uint8_t to) { return Saturate<uint8_t>(Blend(from, to, progress)); };
    return Color(blend(a.r, b.r), blend(a.g, b.g), blend(a.b, b.b), blend(a.a, b.a)).Packed();
}

}  // namespace

GInterpolator::Owner::Owner(GObject& owner, uint32_t* attributeFlags)
    : root(owner.GetRoot()), object(&owner), flags(attributeFlags)
{}

void GInterpolator::Interpolate(float* target, float end, float duration, const Owner& owner)
{
    // Without attribute flags a float counts as a plain number and is not wrapped.
    if (owner.flags && *owner.flags & kAttributeAngle) {
        // The target may be the word of an attribute, which is not declared as a float.
        float angle;
        std::memcpy(&angle, target, sizeof angle);
        angle = WrapDegrees(angle);
        // The wrapped angle must be stored before Start, which reads its starting value from the
        // target.
        std::memcpy(target, &angle, sizeof angle);

        // Only the turn downwards is tried, so this is not always the shorter arc. Scripts are written to suit.
        end = WrapDegrees(end);
        // From -170 to 170 the ways are 340 and 20 degrees, so the end becomes -190. From 350 to
        // 10 they are 340 and 700, so the end stays 10.
        if (Math::Abs(end - angle) > Math::Abs(end - kFullTurn - angle))
            end -= kFullTurn;
    }
    Start(Kind::Float, target, std::bit_cast<uint32_t>(end), duration, owner);
}

void GInterpolator::Interpolate(int32_t* target, int32_t end, float duration, const Owner& owner)
{
    Start(Kind::Int, target, static_cast<uint32_t>(end), duration, owner);
}

void GInterpolator::Interpolate_Color(uint32_t* target, uint32_t end, float duration, const Owner& owner)
{
    Start(Kind::Color, target, end, duration, owner);
}

void GInterpolator::Interpolate_Color(Vector* target, uint32_t end, float duration, const Owner& owner)
{
    Start(Kind::VectorColor, target, end, duration, owner);
}

void GInterpolator::Interpolate(GAttribute& attribute, int32_t endBits, float duration)
{
    const auto [kind, target] = TargetOf(attribute);
    const Owner owner(*attribute.owner, &attribute.flags);
    // Floats take the public overload, not Start directly, so that an attribute flagged as an
    // angle is wrapped.
    if (kind == Kind::Float)
        Interpolate(static_cast<float*>(target), std::bit_cast<float>(endBits), duration, owner);
    else if (target)
        Start(kind, target, static_cast<uint32_t>(endBits), duration, owner);
}

void GInterpolator::StopInterpolation(GAttribute& attribute)
{
    const auto [kind, target] = TargetOf(attribute);
    Stop(kind, target);
}

void GInterpolator::StopInterpolations(const GSceneRoot* root, const GObject* object)
{
    m_running.RemoveIf([&](const SInterpolation& running) {
        return !root || (running.owner.root == root && (!object || running.owner.object == object));
    });
}

void GInterpolator::StopInterpolations(GMemoryRange range)
{
    m_running.RemoveIf([&](const SInterpolation& running) {
        // The flags are checked as well as the target, because each step writes to both.
        return range.Contains(running.target) || range.Contains(running.owner.flags);
    });
}

void GInterpolator::RebindInterpolations(const GRelocation& move)
{
    for (SInterpolation& running : m_running) {
        move.Apply(running.target);
        move.Apply(running.owner.flags);
    }
}

void GInterpolator::Update(float dt, const GObject* zone)
{
    // The test does the step itself: an entry is advanced and, if that finished it, removed in the
    // same pass.
    m_running.RemoveIf([&](SInterpolation& running) {
        const GObject* object = running.owner.object;
        // An interpolation that belongs to a root and no object goes on whatever the zone.
        const bool takesPart = !zone || !object || object == zone || object->InZone(zone);
        return takesPart && !running.Advance(dt);
    });
}

std::pair<GInterpolator::Kind, void*> GInterpolator::TargetOf(GAttribute& attribute)
{
    switch (attribute.GetKind()) {
    case GAttributeType::Float:
        return {Kind::Float, attribute.value.GetNumberAddress()};
    case GAttributeType::Color:
        return {Kind::Color, attribute.value.GetNumberAddress()};
    case GAttributeType::VectorColor:
        return {Kind::VectorColor, attribute.value.GetVector()};
    default:
        return {Kind::Int, attribute.value.GetNumberAddress()};
    }
}

void GInterpolator::Start(Kind kind, void* target, uint32_t end, float duration, const Owner& owner)
{
    // An entry that is already running is overwritten, progress included, so one value does not
    // get two entries of the same kind pulling at it.
    SInterpolation* running = Find(kind, target);
    if (!running)
        running = m_running.Add();
    if (!running)
        return;
    *running = {.kind = kind, .target = target, .end = end, .rate = 1.0f / duration, .owner = owner};
    // Read depends on the kind and target, so it has to follow the assignment above.
    running->start = running->Read();
}

void GInterpolator::Stop(Kind kind, const void* target)
{
    m_running.RemoveAt(m_running.FindIndex(Find(kind, target)));
}

GInterpolator::SInterpolation* GInterpolator::Find(Kind kind, const void* target)
{
    for (SInterpolation& running : m_running) {
        // The kind is part of the key: a float and an integer interpolation on the same address
        // are separate entries.
        if (running.kind == kind && running.target == target)
            return &running;
    }
    return nullptr;
}

bool GInterpolator::SInterpolation::Advance(float dt)
{
    // No time at an infinite rate makes the progress NaN, which counts as finished.
    progress += dt * rate;
    // With a duration of 2 and steps of 0.5 the progress goes 0.25, 0.5, 0.75, 1; the fourth step
    // writes the end value itself, free of rounding from the blend.
    const bool underWay = progress < 1.0f;
    Write(underWay ? Blended() : end);
    if (owner.flags)
        *owner.flags |= kAttributeChanged;
    return underWay;
}

uint32_t GInterpolator::SInterpolation::Blended() const
{
    switch (kind) {
    case Kind::Float:
        return std::bit_cast<uint32_t>(Blend(std::bit_cast<float>(start), std::bit_cast<float>(end), progress));
    case Kind::Int: {
        // The bits must pass through a signed type, or -1 would blend as 4294967295. Beyond 2^24
        // the float rounds the values on the way, but not the end.
        const auto number = [](uint32_t bits) { return static_cast<float>(static_cast<int32_t>(bits)); };
        return static_cast<uint32_t>(Saturate(Blend(number(start), number(end), progress)));
    }
    // Both colour kinds land here, since a vector colour is also held in packed form.
    default:
        return BlendColors(start, end, progress);
    }
}

uint32_t GInterpolator::SInterpolation::Read() const
{
    // Packing reduces the vector to the same form as `end`, so the blend starts from the packed
    // colour and not from the vector's exact floats.
    if (kind == Kind::VectorColor)
        return PackVectorColor(*static_cast<const Vector*>(target));
    uint32_t bits;
    // Copying the bytes works for a float, an integer or a colour alike, without reading the
    // target through a type it was not declared as.
    std::memcpy(&bits, target, sizeof bits);
    return bits;
}

void GInterpolator::SInterpolation::Write(uint32_t bits) const
{
    if (kind == Kind::VectorColor)
        *static_cast<Vector*>(target) = UnpackVectorColor(bits);
    else
        std::memcpy(target, &bits, sizeof bits);
}
