#pragma once

// Turns of phrase that scripts and sequences share.

#include "disc/formats/scene/Scene.h"
#include "graphics/Color.h"

#include <functional>

namespace disc::game {

using namespace scene;

/// Runs the code for the value that the attribute holds, among `count` values from `first`. That code must not raise
/// the attribute.
Statement Switch(const Attribute& attribute, int first, size_t count, const std::function<Code(int value)>& codeFor);

/// Runs the code once for each time that something sets the attribute, and clears it.
Statement Consume(const Attribute& flag, Code code);

/// Sets `out` to where `value` lies between 0 and `whole`, on a scale from 0 to `top`.
Statement SetInProportion(const Attribute& out, const Attribute& value, float whole, float top = 1.0f);

Statement Sound(std::string_view effect);

Value Tint(Color color);

/// The rate at which the interface's sequences play.
constexpr float kAnimationRate = 60;

/// Sets off quickly and settles gently.
Track EaseOut(const Attribute& attribute, double from, double to, double seconds);

/// Stays at `from` for a while, and then goes evenly to nothing.
Track FadeOut(const Attribute& attribute, double from, double after, double seconds);

}  // namespace disc::game
