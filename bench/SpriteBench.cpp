// Whole frames of the 2D layer, built afresh each time as the engine builds them. "submit_ms" is the game thread's time
// before the driver: adding, sorting and batching the sprites, and the host's own work on their vertices.

#include "bench/FrameCounters.h"
#include "graphics/font/ZRFont.h"
#include "graphics/sprite/ZRRender2D.h"
#include "graphics/sprite/ZRSpriteListMgr.h"
#include "tests/support/TestGraphics.h"

namespace {

void AddNothing(Texture*) {}

void Add600Sprites(Texture* texture)
{
    for (int i = 0; i < 600; ++i) {
        // 53 and 624 share no factor, so all 600 sprites differ in x. Depth cycles through 17
        // values, so they arrive out of depth order: sprite 20 stands at (436, 120, 3).
        const Vector3 position(static_cast<float>(i * 53 % 624), static_cast<float>(i * 31 % 500),
                               static_cast<float>(i % 17));
        TestGraphics::AddSprite(position, {16, 20}, texture, {255, 255, 255, 128});
    }
}

// The sentence has 40 characters, spaces included, so fifteen lines of it make 600, to set beside
// the 600 sprites.
void Add600Characters(Texture*)
{
    g_App->font->SetScale(0.5f, 0.5f, 1.0f);
    g_App->font->SetFormatting(kTextCentre);
    for (int line = 0; line < 15; ++line)
        g_App->font->Draw("Pack my box with five dozen liquor jugs.", 320.0f, static_cast<float>(line * 30), 1.0f);
}

void SpriteFrame(benchmark::State& state, void (*add)(Texture*))
{
    using Clock = std::chrono::steady_clock;
    TestGraphics graphics;
    graphics.LoadMainFont();
    Texture* texture = graphics.LoadTexture(disc::EncodeTexture("spark", {32, 32, Color::Orange}));
    // One untimed frame runs first, so that work done only on first use stays out of the figures.
    // The counters are cleared after it for the same reason.
    graphics.RunFrame([&] { add(texture); });
    host::g_graphicsCounters = {};

    std::chrono::duration<double, std::milli> submitting{};
    for (auto _ : state) {
        g_App->display->BeginFrame();
        // The clock starts after BeginFrame and stops before EndFrame, so those two count towards
        // the benchmark's real time but not towards the submitting time.
        const Clock::time_point start = Clock::now();
        g_App->render2D->GetSpriteList()->DeleteClass(0);
        add(texture);
        g_App->font->Render(true);
        g_App->spriteListMgr->RenderSpriteLists();
        submitting += Clock::now() - start;
        g_App->display->EndFrame();
    }
    CountFrames(state, submitting);
}

// Empty makes the same calls with nothing added, which gives the fixed cost to subtract from the
// other two.
BENCHMARK_CAPTURE(SpriteFrame, Empty, AddNothing)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SpriteFrame, 600Sprites, Add600Sprites)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SpriteFrame, 600Characters, Add600Characters)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
