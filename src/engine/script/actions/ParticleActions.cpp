// Running particle systems ahead, and emptying them.

#include "engine/objects/effects/GEmitter.h"
#include "engine/objects/effects/GParticleSystem.h"
#include "engine/script/GActionCall.h"
#include "engine/script/actions/Actions.h"

#include <algorithm>

namespace {

constexpr float kSimulationStep = 0.1f;         // seconds
constexpr int32_t kMostSimulationSteps = 6000;  // any system has settled by then, and the game must go on

/// Emitter, seconds. Makes it look as if the emitter had been running for that long.
bool action_Simulate_PSystem(const GActionCall& call)
{
    GFn_Emitter emitter{call.Object(0)};
    if (!emitter)
        return true;
    GFn_ParticleSystem system{emitter.Data().system.Get()};
    if (!system)
        return true;

    const int32_t steps = std::min(Saturate(call.Float(1) / kSimulationStep), kMostSimulationSteps);
    emitter.Data().simulating = true;
    for (int32_t step = 0; step < steps; ++step) {
        emitter.Update(kSimulationStep);
        system.Update(kSimulationStep);
    }
    emitter.Data().simulating = false;
    return true;
}

/// The 2D systems keep theirs.
bool action_Clear_All_PSystems(const GActionCall&)
{
    for (auto& pool : g_particleSys) {
        for (GParticleSystem& system : pool)
            GFn_ParticleSystem(system.owner).Reset();
    }
    return true;
}

constexpr GVSLCommand kActions[] = {
    {"SIM_PARTICLE_SYSTEM", action_Simulate_PSystem},
    {"CLEAR_ALL_PARTICLES", action_Clear_All_PSystems},
};

}  // namespace

constexpr GActionTable g_particleActions = kActions;
