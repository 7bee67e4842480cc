/*
 * Turns a time into a value at each update and applies it to the float attributes named in
 * targets. Update gets the time from AdvanceClock, passes it to Evaluate with the record's
 * coefficients, and writes the result to the object or its parent. The song's time and tempo are
 * static, so all animators share them, and two script actions set them.
 */
#include "game/GParametric_BOP.h"

#include "engine/script/GActionCall.h"
#include "engine/script/GTweakVSL.h"
#include "game/GameCallbacks.h"
#include "platform/util/String.h"
#include "platform/util/math/Math.h"

#include <cmath>
#include <utility>

namespace {

/// A root with the sign of its argument, so that before time 0 the rooted ramps run below A as the others do.
float SignedRoot(float x)
{
    // The plain root of a negative number would be NaN; here -0.25 gives -0.5.
    return std::copysign(std::sqrt(std::fabs(x)), x);
}

float Evaluate(const GParametric_BOP& animator, float t)
{
    const float a = animator.a, b = animator.b, c = animator.c, d = animator.d;
    // At 120 beats a minute, t = 1.25 makes 2.5 beats and so a phase of 0.5. Without the global
    // tempo, C is the tempo.
    const float beats = t * (animator.usesGlobalTempo ? GParametric_BOP::globalBPM : c) / 60.0f;
    const float phase = beats - std::trunc(beats);  // before time 0, negative: it counts back from the beat's start

    switch (animator.function) {
        using enum ParametricFunction;
    case Zero:
        break;
    case Constant:
        return a;
    case Linear:
        return a * t + b;
    case Quadratic:
        return a * t * t + b * t + c;
    case Cubic:
        return a * t * t * t + b * t * t + c * t + d;
    case Sine:
        return d + a * std::sin(b * (t + c));
    case Cosine:
        return d + a * std::cos(b * (t + c));
    case BeatUp:
        // With A = 0, B = 10 and a phase of 0.25, the up ramps give 2.5 plain, 0.625 squared and 5
        // rooted; the down ramps give 7.5, 9.375 and 5.
        return Math::Lerp(a, b, phase);
    case BeatDown:
        return Math::Lerp(a, b, 1.0f - phase);
    case BeatUpSquare:
        return Math::Lerp(a, b, phase * phase);
    case BeatDownRoot:
        return Math::Lerp(a, b, 1.0f - SignedRoot(phase));
    case BeatUpRoot:
        return Math::Lerp(a, b, SignedRoot(phase));
    case BeatDownSquare:
        return Math::Lerp(a, b, 1.0f - phase * phase);
    }
    return 0.0f;
}

}  // namespace

const GDataSetCallbacks GParametric_BOP::m_callbacks = kRenderedCallbacksOf<GFn_Parametric_BOP>;

void GFn_Parametric_BOP::Register()
{
    GParametric_BOP& animator = Data();
    Bind("prmFunc", animator.function);
    Bind("prmTime", animator.time);
    Bind("prmA", animator.a);
    Bind("prmB", animator.b);
    Bind("prmC", animator.c);
    Bind("prmD", animator.d);
    Bind("prmPrnt", animator.drivesParent);
    Bind("prmGTim", animator.clock);
    Bind("prmGBPM", animator.usesGlobalTempo);
    Bind("prmAbst", animator.absolute);
    Bind("prmTarg", animator.targets);
    Bind("prmImpT", animator.timeAttribute);
}

void GFn_Parametric_BOP::Update(float dt)
{
    GParametric_BOP& animator = Data();
    const float value = Evaluate(animator, AdvanceClock(dt));
    // lastValue starts at 0, so the first update adds the whole value: a Constant of 5 adds 5
    // once, and then 0 while A stays the same.
    const float change = value - std::exchange(animator.lastValue, value);

    const GObject* driven = animator.drivesParent ? Object().GetParent() : &Object();
    for (std::string_view names = animator.targets; driven && !names.empty();) {
        GAttribute* target = driven->GetAttribute(String::TakeUpTo(names, ','));
        // A name that the object lacks, or whose attribute is not a float, is passed over, and the
        // names after it still get their turn.
        if (target && target->GetKind() == GAttributeType::Float)
            target->SetFloat(animator.absolute ? value : target->GetFloat() + change);
    }
}

// Just the Own clock is moved on, by dt. The others are read as they stand, and a number outside
// the enum gives dt, as FrameStep does.
float GFn_Parametric_BOP::AdvanceClock(float dt)
{
    switch (Data().clock) {
    case ParametricClock::Own:
        return Data().time += dt;
    case ParametricClock::Global:
        return GParametric_BOP::globalTime;
    case ParametricClock::Attribute:
        return Object().GetAttributeVal_Float(Data().timeAttribute);
    case ParametricClock::FrameStep:
        break;
    }
    return dt;
}

namespace {

/// Beats a minute.
bool parametricActionSetBPM(const GActionCall& call)
{
    GParametric_BOP::globalBPM = call.Float(0);
    return true;
}

/// Seconds.
bool parametricActionSetTime(const GActionCall& call)
{
    GParametric_BOP::globalTime = call.Float(0);
    return true;
}

}  // namespace

void parametricRegisterActions()
{
    g_actionRegistry.RegisterAction("PARAMETRIC_SET_BPM", parametricActionSetBPM);
    g_actionRegistry.RegisterAction("PARAMETRIC_SET_TIME", parametricActionSetTime);
}
