/*
 * Sets up a scene for one television shape and converts from the layout, with its origin in the
 * middle, to the engine's 640 by 528 layer. A layer carries the stretch, so shapes below it are
 * placed in layout units. A curtain hides the scene at first and rises on load; FadeOutThen lowers
 * it again before running its code.
 */
#include "disc/sample/game/kit/Screen.h"

#include "disc/sample/art/Motifs.h"

namespace disc::game {
namespace {

constexpr Size kEngineLayer{640, 528};
constexpr float kFadeSeconds = 0.3f;

}  // namespace

// The scene takes its name from statics.name, so statics must stay declared before scene in the
// class.
Screen::Screen(std::string_view name, Shape shape, const Scene& global, Assets& assets)
    : shape(shape), assets(assets), statics{NameFor(name, shape)}, scene("World_" + statics.name)
{
    scene.Import(global);
    Object& curtain = scene.Add("curtain");
    curtain.With("SceneTransition", {{"stcolor", Tint(palette::kMidnight)}, {"stfade", 1.0f}})
        .Sequence("curtain.rise", {FadeOut(curtain["stfade"], 1, 0.05, kFadeSeconds)})
        .Sequence("curtain.fall", {EaseOut(curtain["stfade"], 0, 1, kFadeSeconds)})
        .On("onLoad", {Play("curtain.rise", Playback::Once, kAnimationRate)});
}

std::string Screen::NameFor(std::string_view name, Shape shape)
{
    return std::string(name) + (shape == Shape::Wide ? "_wide" : "");
}

Widget Screen::Layer(std::string_view name, Depth depth)
{
    const Point middle = ToEngine({0, 0});
    Object& layer = scene.Add(name).At(static_cast<float>(middle.x), static_cast<float>(middle.y));
    return {*this, layer.Offset2D(StretchMatrix()), static_cast<int>(depth)};
}

Statement Screen::FadeOutThen(Code code) const
{
    // The wait is as long as curtain.fall, so the code runs once the picture is dark.
    return Steps({Play("curtain.fall", Playback::Once, kAnimationRate), After(kFadeSeconds, std::move(code))});
}

double Screen::FullWidth() const
{
    return kScreen.height * (shape == Shape::Wide ? 16.0 / 9 : 4.0 / 3);
}

Point Screen::Stretch() const
{
    // With a layout 480 high, Standard is 640 wide and gives {1, 1.1}; Wide is 853.3 wide and
    // gives {0.75, 1.1}.
    return {kEngineLayer.width / FullWidth(), kEngineLayer.height / kScreen.height};
}

Point Screen::ToEngine(Point point) const
{
    return {kEngineLayer.width / 2 + point.x * Stretch().x, kEngineLayer.height / 2 + point.y * Stretch().y};
}

std::array<float, 9> Screen::StretchMatrix() const
{
    return {static_cast<float>(Stretch().x), 0, 0, 0, static_cast<float>(Stretch().y), 0, 0, 0, 1};
}

std::string Screen::UniqueName(std::string_view stem)
{
    // One counter serves all stems, so a number is not used twice within a screen: widget1, then
    // animation2.
    return std::string(stem) + std::to_string(++m_names);
}

}  // namespace disc::game
