/*
 * Builds what lies over a song: the bar with scores, the progress line, the count-in, the applause
 * and the pause hint. AddDisplay makes the layer and the bar, picks the solo or duet contents and
 * passes both widgets on to the other builders. Nothing here runs per frame except the colour of
 * the health meter. The rest is attached to the scene's events or, for the progress line, to the
 * code it runs at the start. AddCountdown is separate from the count-in, so that other code can
 * show the same numbers.
 */
#include "disc/sample/game/Pictures.h"
#include "disc/sample/game/Words.h"
#include "disc/sample/game/kit/Page.h"
#include "disc/sample/game/kit/Shapes.h"
#include "disc/sample/game/song/SongScene.h"

namespace disc::game {
namespace {

using namespace catalogue;
using namespace palette;

constexpr double kBarHeight = 52;
constexpr double kBarY = -214;
constexpr int kFullHealth = 100;
constexpr int kLowHealth = 25;
constexpr int kClicks = 4;

/// A name over the player's difficulty.
void AddCaption(const Widget& bar, const Phrase& name, int player, double x, Align align)
{
    const TextStyle style{.size = 14, .color = kLavender, .align = align};
    bar.Label(name, {x, -9}, {.size = 18, .align = align});
    const Widget label = bar.Label(NameOf(Difficulty::Easy), {x, 12}, style);
    // The difficulty is known only at run time, so the label is built for Easy and corrected when
    // it loads.
    label->On("onLoad", {ForDifficultyOf(player, [&](Difficulty difficulty) -> Code {
                  return {label.Say(NameOf(difficulty), style)};
              })});
}

void AddSoloBar(const SongScene& scene, const Widget& bar, double edge)
{
    AddCaption(bar, scene.song.title, 0, -edge, Align::Left);
    bar.Number(scene.players[0].score, {edge, 0}, {.size = 30, .align = Align::Right});

    const Attribute health = scene.game["health"];
    bar.Picture(Heart(), {-104, 0});
    const Widget meter = bar.Meter(health, kFullHealth, {190, 12}, {10, 0}, kMint);
    const auto paint = [&](Color color) { return Set(meter["shpclr"], Tint(color)); };
    // A health of exactly 25 already counts as low. Both colours are set here, so the meter turns
    // back to mint when health recovers.
    bar->On("always", {If(health <= kLowHealth, {paint(kCoral)}).Else({paint(kMint)})});
}

void AddDuetBar(const SongScene& scene, const Widget& bar, double edge)
{
    // The two halves mirror each other: captions at the outer edges, and scores 24 from the
    // middle, aligned so that they grow outwards.
    for (const Player& player : scene.players) {
        const bool left = player.number == 0;
        const Phrase name = words::kPlayer + Phrase(std::to_string(player.number + 1));
        AddCaption(bar, name, player.number, left ? -edge : edge, left ? Align::Left : Align::Right);
        bar.Number(player.score, {left ? -24.0 : 24.0, 0}, {.size = 30, .align = left ? Align::Right : Align::Left});
    }
    bar.Box({-1, -16, 2, 32}, {}, kLavender, 0.5);
}

void AddProgress(SongScene& scene, const Widget& bar)
{
    const double width = scene.screen.FullWidth();
    // The box begins at its own origin, which sits on the left edge of the bar. Scaling it in x
    // therefore grows it to the right and not from its middle.
    const Widget line = bar.Box({0, 0, width, 3}, {-width / 2, kBarHeight / 2}, kAmber);
    line->Set("2Dsx", 0.0f);
    // Runs evenly from 0 to 1 and is full at the time of the last bar. It is queued with the
    // scene's start so that it keeps pace with the music.
    scene.atStart.push_back(Set(line["2Dsx"], 1.0f, static_cast<float>(scene.song.TimeOfBar(scene.song.lastBar))));
}

/// The rule shows until the music's own four clicks count in.
void AddCountIn(SongScene& scene, const Widget& layer)
{
    const Widget rule = layer.Picture(Plate({340, 84}), {0, 6}, kMidnight, 0.9);
    rule.Label(words::kHowToPlay, {}, {.room = 310});

    const auto show = AddCountdown(scene, layer);
    layer->Var("clicks", kClicks);
    // Subtracts before it shows, so the four clicks give 3, 2, 1 and 0, and 0 is the word for go.
    // Hiding the rule again on the later clicks changes nothing.
    scene.On(Event::Count, {rule.Hide(), Subtract(layer["clicks"], 1),
                            Switch(layer["clicks"], 0, kClicks, [&](int count) -> Code { return {show(count)}; })});
}

/// While the last chord rings out.
void AddApplause(SongScene& scene, const Widget& layer)
{
    constexpr float kAfterLastNote = 0.7f;
    constexpr double kUntilTheEnd = Song::kRingOut;
    const Widget banner = layer.Picture(Plate({340, 84}), {0, 6}, kMidnight);
    const Widget label = banner.Label(words::kCleared, {}, {.size = 36, .color = kAmber, .room = 310});
    // Banner and label are popped with the same times, so that the text never outlasts its plate.
    const Statement show = After(kAfterLastNote, {banner.Pop(0.6, kUntilTheEnd), label.Pop(0.6, kUntilTheEnd)});
    scene.On(Event::Ending, {show});
}

}  // namespace

void AddDisplay(SongScene& scene)
{
    const double width = scene.screen.FullWidth();
    const Widget layer = scene.screen.Layer("display", Depth::Display);

    // Spans the full width about the middle, which is why the contents measure their edges as plus
    // or minus half the width, less 24.
    const Widget bar = layer.Box({-width / 2, -kBarHeight / 2, width, kBarHeight}, {0, kBarY}, kMidnight, 0.75);
    (scene.duet ? AddDuetBar : AddSoloBar)(scene, bar, width / 2 - 24);
    AddProgress(scene, bar);
    AddCountIn(scene, layer);
    AddApplause(scene, layer);

    layer.Picture(Glow({220, 60}), {0, 218}, kMidnight, 0.8);
    AddHints(layer, {{{"Esc"}, words::kPause}});
}

// It stands clear of the lanes, where notes may be on their way already.
std::function<Statement(int)> AddCountdown(const SongScene& scene, const Widget& parent)
{
    constexpr TextStyle kStyle{.size = 60};
    // A solo song puts it above the middle, a duet near it.
    const Point place{0, scene.duet ? 6.0 : -112.0};
    const Statement shade = parent.Picture(Glow({260, 160}), place, kMidnight).Pop(1, 0.25);
    const Widget label = parent.Label(words::kGo, place, kStyle);
    const Statement pop = label.Pop(1.5, 0.25);
    // Captures by copy, because the returned function is called after these locals are gone.
    return [=](int count) {
        return Steps({label.Say(count ? Phrase(std::to_string(count)) : words::kGo, kStyle), shade, pop});
    };
}

}  // namespace disc::game
