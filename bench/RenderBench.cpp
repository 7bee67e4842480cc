// Frames of lit meshes through the whole engine. "submit_ms" is what the game thread spends on them before the driver.

#include "engine/objects/view/GLight.h"
#include "engine/services/render/GRenderGame.h"
#include "host/graphics/GraphicsCounters.h"
#include "tests/support/engine/CardStage.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

/// 200 meshes in view, under a directional light and four point lights.
void Fill(CardStage& stage, const disc::Mesh& mesh, bool shadows)
{
    // The model is loaded before the loop below places 200 cards that refer to it by name.
    stage.LoadModels({{"prop", {{mesh, "solid"}}}}, {});
    // Twenty columns 3 apart and ten rows 4 apart, from x = -28 to 29 and y = -18 to 18. Card 57,
    // for example, is in column 17 and row 2, at (23, -10).
    for (int i = 0; i < 200; ++i)
        stage.Card("prop", i % 20 * 3 - 28, i / 20 * 4 - 18, 0, {{"meshMt", GMaterial::VertexLit}, {"mShad", shadows}});
    stage.scene.Add("sun").At(0, 0, 0).With("Light", {{"lType", GLightKind::Directional}}).Set("ry", 150.0f);
    // The lamps stand at x = -24, -8, 8 and 24, spread over the width of the cards and 5 in front
    // of their plane.
    for (int i = 0; i < 4; ++i)
        stage.scene.Add("lamp" + std::to_string(i)).At(i * 16 - 24, 0, 5).With("Light").Set("sx", 20.0f);
}

void LitMeshes(benchmark::State& state, const disc::Mesh& mesh, bool shadows)
{
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;

    CardStage stage;
    Fill(stage, mesh, shadows);
    stage.Show(2);
    // Reset after the first frames have been shown, so their draws do not count.
    host::g_graphicsCounters = {};

    Milliseconds collecting{};
    Milliseconds submitting{};
    for (auto _ : state) {
        // Beginning and ending the frame stay outside both sums, though the benchmark's own time
        // includes them.
        g_App->display->BeginFrame();
        const Clock::time_point start = Clock::now();
        stage.Step();
        GUpdateRenderGame(TestStage::kFrame);
        collecting += Clock::now() - start;
        GRenderGame();
        // Measured from the same start as collecting, so submit_ms contains collect_ms; the
        // difference between them is the time of GRenderGame alone.
        submitting += Clock::now() - start;
        g_App->display->EndFrame();
    }

    const auto eachFrame = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    state.counters["collect_ms"] = eachFrame(collecting.count());
    state.counters["submit_ms"] = eachFrame(submitting.count());
    state.counters["draws"] = eachFrame(host::g_graphicsCounters.drawCalls);
}

// The mesh is built anew when the benchmark function is called, before its loop, and so is not
// timed.
BENCHMARK_CAPTURE(LitMeshes, 200Boxes, disc::Mesh::Box({2, 2, 2}), false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LitMeshes, 200BoxesWithShadows, disc::Mesh::Box({2, 2, 2}), true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LitMeshes, 200Balls, disc::Mesh::Sphere(1, 12), false)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
