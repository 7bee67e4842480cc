/*
 * Builds statements and keyframe tracks for scenes out of smaller ones. Nothing runs here: the
 * caller places the results in a script or an animation.
 */
#include "disc/sample/game/kit/Idioms.h"

#include "disc/sample/Catalogue.h"

#include <cmath>

namespace disc::game {
namespace {

int32_t Frames(double seconds)
{
    return static_cast<int32_t>(std::lround(seconds * kAnimationRate));
}

}  // namespace

Statement Switch(const Attribute& attribute, int first, size_t count, const std::function<Code(int)>& codeFor)
{
    Code cases;
    // Makes a row of separate tests, not a chain of alternatives. If the code for 1 set the
    // attribute to 2, the test for 2 would then match as well.
    for (int value = first; cases.size() < count; ++value)
        cases.push_back(If(attribute == value, codeFor(value)));
    return Steps(std::move(cases));
}

Statement Consume(const Attribute& flag, Code code)
{
    // The flag is cleared last, so the code can still read it, but a value that the code itself
    // gives it is lost.
    code.push_back(Set(flag, 0));
    return If(flag != 0, std::move(code));
}

Statement SetInProportion(const Attribute& out, const Attribute& value, float whole, float top)
{
    // Mapping does not count as a change, and setting does.
    return Steps({Do("NORMALIZE_FLOAT_MINMAX", value, 0.0f, whole, out, 0.0f, top), Set(out, out)});
}

Statement Sound(std::string_view effect)
{
    return Do("PLAY_SFX_WITHBANK", catalogue::kSoundBank, effect);
}

Value Tint(Color color)
{
    return Rgba(color.r, color.g, color.b);
}

Track EaseOut(const Attribute& attribute, double from, double to, double seconds)
{
    // The frame count is a divisor below, so the time must round to at least one frame. Going from
    // 22 to 0 in 0.3 seconds takes 18 frames, and at frame 9 an eighth of the way remains, which
    // is 2.75.
    const int32_t frames = Frames(seconds);
    std::vector<Keyframe> keys;
    for (int32_t frame = 0; frame <= frames; ++frame) {
        const double remaining = std::pow(1.0 - static_cast<double>(frame) / frames, 3);
        keys.push_back({1 + frame, static_cast<float>(to + (from - to) * remaining)});
    }
    return {attribute, keys};
}

Track FadeOut(const Attribute& attribute, double from, double after, double seconds)
{
    const auto level = static_cast<float>(from);
    // Holding for 1 second and fading for 0.5 puts the keyframes at 0, 61 and 91.
    return {attribute, {{0, level}, {1 + Frames(after), level}, {1 + Frames(after + seconds), 0.0f}}};
}

}  // namespace disc::game
