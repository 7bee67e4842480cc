// A fountain that keeps about 5,000 particles alive: a frame's emitting, ageing and filling of the mesh.

#include "engine/objects/effects/GEmitter.h"
#include "tests/support/engine/EffectStage.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Only the emitter's update, the system's update and the filling of the list are timed, in the
// order in which each needs the one before.
void Particles(benchmark::State& state, float rotation, int32_t frames)
{
    using Clock = std::chrono::steady_clock;

    EffectStage stage;
    auto& fountain = stage.scene.Add("system").At(0, 0, 0);
    fountain.With("Emitter", {{"sys", fountain}, {"rat", 4000.0f}, {"typ", GEmitterShape::Sphere}});
    fountain.With("ParticleSystem", {{"mxpart", 5000}, {"psrot", rotation}, {"numfrms", frames}});
    stage.Show();

    GFn_Emitter emitter(stage.Obj("system"));
    GFn_ParticleSystem system(stage.Obj("system"));
    emitter.Data().simulating = true;
    // Runs the fountain before the clock starts, so that the timed frames find it filled rather
    // than growing.
    stage.Step(stage.kFrame, 300);

    for (auto _ : state) {
        // The list is started outside the timed part.
        IRenderingList& list = stage.StartList();
        const Clock::time_point start = Clock::now();
        emitter.Update(stage.kFrame);
        system.Update(stage.kFrame);
        system.add2RenderingList(list);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // Read after the last frame, it shows how many particles the times really stand for.
    state.counters["particles"] = system.Data().particles.GetCount();
}

// Both cases have the same limit and rate; they differ in rotation and number of frames.
BENCHMARK_CAPTURE(Particles, 5000, 0.0f, 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Particles, 5000SpinningFlipBooks, 20.0f, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
