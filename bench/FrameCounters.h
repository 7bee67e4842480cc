#pragma once

#include "host/graphics/GraphicsCounters.h"

#include <benchmark/benchmark.h>

#include <chrono>

/// Adds to a benchmark's results what its frames took to submit, and what they asked of the driver.
inline void CountFrames(benchmark::State& state, std::chrono::duration<double, std::milli> submitting)
{
    const auto eachFrame = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["submit_ms"] = eachFrame(submitting.count());
    state.counters["draws"] = eachFrame(host::g_graphicsCounters.drawCalls);
    state.counters["compiles"] = host::g_graphicsCounters.programsCompiled;
    state.counters["uploads"] = host::g_graphicsCounters.texturesUploaded;
}
