// The object walk and attribute lookup, which every frame leans on.

#include "tests/support/engine/TestEngine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

/// A scope of so many objects in groups of ten, its root object among them, with transforms on all.
std::vector<GObject*> FillWorld(int64_t count)
{
    std::vector<GObject*> objects = {g_pWorldRoot->GetRootObject()};
    objects[0]->AddDataSet(GSetType::Transform);
    for (int64_t i = 1; i < count; ++i)
        objects.push_back(
            &TestEngine::Add("prop" + std::to_string(i), {GSetType::Transform}, objects[(i - 1) / 10 * 10]));
    return objects;
}

/// Every object is moved and turned in every frame; the two writes count towards the time.
void UpdateMovingObjects(benchmark::State& state)
{
    TestEngine engine;
    std::vector<GAttribute*> driven;
    for (GObject* object : FillWorld(state.range(0))) {
        driven.push_back(object->GetAttribute("tx"));
        driven.push_back(object->GetAttribute("ry"));
    }

    int frame = 0;
    for ([[maybe_unused]] auto _ : state) {
        const auto value = static_cast<float>(++frame % 360);
        for (GAttribute* attribute : driven)
            attribute->SetFloat(value);
        engine.Step();
    }
}
BENCHMARK(UpdateMovingObjects)->Arg(70)->Arg(700)->Unit(benchmark::kMicrosecond);

void UpdateRestingObjects(benchmark::State& state)
{
    TestEngine engine;
    FillWorld(state.range(0));
    for ([[maybe_unused]] auto _ : state)
        engine.Step();
}
BENCHMARK(UpdateRestingObjects)->Arg(700)->Unit(benchmark::kMicrosecond);

void ReadAttributeByName(benchmark::State& state)
{
    TestEngine engine;
    const GObject& object = engine.Add("prop", {GSetType::Transform});
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(object.GetAttributeVal_Int("objActv"));
}
BENCHMARK(ReadAttributeByName);

}  // namespace
