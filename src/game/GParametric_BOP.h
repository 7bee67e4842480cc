#pragma once

#include "engine/core/GDataSetPool.h"
#include "engine/core/GFunctionSet.h"

/// A value as a function of the time t and the coefficients A to D. Scenes store these numbers.
enum class ParametricFunction : int32_t {
    Zero,
    Constant,   ///< A
    Linear,     ///< A t + B
    Quadratic,  ///< A t² + B t + C
    Cubic,      ///< A t³ + B t² + C t + D
    Sine,       ///< D + A sin(B (t + C))
    Cosine,     ///< D + A cos(B (t + C))

    // The rest go between A and B once a beat, at C beats a minute.
    BeatUp,
    BeatDown,
    BeatUpSquare,
    BeatDownRoot,
    BeatUpRoot,
    BeatDownSquare,
};

enum class ParametricClock : int32_t { Own, Global, Attribute, FrameStep };

/// Drives float attributes with a function of time, in every frame and without a script.
struct GParametric_BOP : GRecord {
    static constexpr const char* m_cSetName = "Parametric_BOP";
    static const GDataSetCallbacks m_callbacks;

    // The song's time, in seconds, and its tempo. Scene changes leave them alone.
    static inline float globalTime = 0.0f;
    static inline float globalBPM = 120.0f;

    ParametricFunction function = ParametricFunction::Zero;
    float time = 0.0f;  ///< Its own clock.
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    GBool drivesParent;
    ParametricClock clock = ParametricClock::Own;
    GBool usesGlobalTempo;
    GBool absolute;  ///< Writes the value. Otherwise it adds the value's change, so that animators can be stacked.
    char targets[64] = {};  ///< The names of the attributes, between commas.
    char timeAttribute[kMemberNameLength + 1] = {};
    float lastValue = 0.0f;
};

inline GPools<GParametric_BOP, 64> g_parametrics;

class GFn_Parametric_BOP : public GFunctionSetOf<GParametric_BOP, GSetType::Parametric_BOP, 0> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();
    void Update(float dt);

private:
    float AdvanceClock(float dt);
};

/// Registers the keywords that set the song's time and tempo.
void parametricRegisterActions();
