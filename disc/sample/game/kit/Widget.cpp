/*
 * Builds the scene objects behind widgets and gives the statements that change them at run time.
 * Group creates the child object with its draw priority; Box, Label and Number build on it,
 * Picture on Box, and Meter on both Picture and Box. Shapes are stretched by their layer, but a
 * label carries the stretch itself, so m_isLabel decides which scale and which opacity an
 * animation works on.
 */
#include "disc/sample/game/kit/Widget.h"

#include "disc/sample/art/GameFont.h"
#include "disc/sample/game/kit/Screen.h"
#include "disc/sample/game/kit/Shapes.h"
#include "game/GParametric_BOP.h"

#include <algorithm>
#include <numbers>

namespace disc::game {
namespace {

/// So large that the engine never wraps a text: phrases bring their own line breaks.
constexpr Size kTextFrame{900, 300};
constexpr double kCapitalHeight = 0.7;  // of the em

float F(double number)
{
    return static_cast<float>(number);
}

Object& Quad(Object& object, const Rect& area)
{
    return object.Quad(F(area.x), F(area.y), F(area.width), F(area.height));
}

std::string Reference(std::string_view scene, const Attribute& attribute)
{
    return "{" + std::string(scene) + "|" + attribute.object + "|" + attribute.name + "}";
}

Rect TextFrame(const Phrase& phrase, const TextStyle& style)
{
    const double furtherLines = static_cast<double>(std::ranges::count(phrase.in[0], '\n'));
    // In ems, from the top of the frame to the middle of the text: down to halfway between the
    // first and last baselines, then up by half a capital. Lines are counted in the first
    // language, so the others need as many line breaks to be centred too.
    const double aboveMiddle = (kFontBaseline + furtherLines * kFontLineAdvance / 2) / kFontSize - kCapitalHeight / 2;
    // An align value of 1 gives x = -900 * 1 / 2 = -450, which centres the frame on the point; 0
    // puts its left edge there, and 2 its right.
    return {-kTextFrame.width * static_cast<int>(style.align) / 2, -style.size * aboveMiddle, kTextFrame.width,
            kTextFrame.height};
}

/// Text follows the position of its parents, but not their stretch.
void MakeLabel(const Widget& widget, const Phrase& phrase, const TextStyle& style)
{
    Screen& screen = widget.GetScreen();
    Quad(*widget, TextFrame(phrase, style))
        .Set({{"shpalph", 0.0f}, {"2Dsx", F(screen.Stretch().x)}, {"2Dsy", F(screen.Stretch().y)}})
        .Text(Assets::kStringBlock, screen.assets.Add(phrase, style));
}

}  // namespace

// Group copies its parent, and copies share this counter, so priorities rise through the whole
// tree: from 100, the first widget added gets 100 and the next 101, whichever parent they hang
// from.
Widget::Widget(Screen& screen, Object& object, int depth)
    : m_screen(&screen), m_object(&object), m_nextDepth(std::make_shared<int>(depth))
{}

Widget Widget::Group(Point at) const
{
    Widget child = *this;
    child.m_isLabel = false;
    child.m_object = &m_object->Add(m_screen->UniqueName("widget"));
    child->At(F(at.x), F(at.y)).Set("2DPri", (*m_nextDepth)++);
    return child;
}

Widget Widget::Picture(const Sprite& sprite, Point at, Color tint, double opacity) const
{
    const auto [width, height] = sprite.size;
    const Widget child = Box({-width / 2, -height / 2, width, height}, at, tint, opacity);
    child->Set({{"shptex", m_screen->assets.Add(sprite)}, {"shpfrmh", F(1.0 / sprite.frames)}});
    return child;
}

Widget Widget::Box(const Rect& area, Point at, Color color, double opacity) const
{
    const Widget child = Group(at);
    Quad(*child, area).Set({{"shpclr", Tint(color)}, {"shpalph", F(opacity)}});
    return child;
}

Widget Widget::Meter(const Attribute& value, float whole, Size size, Point at, Color color) const
{
    constexpr double kRim = 3;
    const Size outside{size.width + 2 * kRim, size.height + 2 * kRim};
    const Widget trough = Picture(Plate(outside, kRim + 1), at, palette::kLavender, 0.25);
    // The box begins at its child's origin, at the left end of the trough, so scaling 2Dsx makes
    // it grow to the right. The clamps have to follow the proportion, which may lie outside 0 to
    // 1.
    const Widget bar = trough.Box({0, -size.height / 2, size.width, size.height}, {-size.width / 2, 0}, color);
    bar->On("always", {SetInProportion(bar["2Dsx"], value, whole), If(bar["2Dsx"] < 0.0f, {Set(bar["2Dsx"], 0.0f)}),
                       If(bar["2Dsx"] > 1.0f, {Set(bar["2Dsx"], 1.0f)})});
    return bar;
}

Widget Widget::Label(const Phrase& phrase, Point at, const TextStyle& style) const
{
    Widget child = Group(at);
    child.m_isLabel = true;
    MakeLabel(child, phrase, style);
    return child;
}

// The engine aligns a text only when it is set, so it is set again for every new value.
Widget Widget::Number(const Attribute& value, Point at, const TextStyle& style, const Phrase& prefix) const
{
    Widget child = Group(at);
    child.m_isLabel = true;
    // The text refers to the child's own "shown", so the child has to exist first. The script
    // updates "shown" before Say, so the text is aligned for the new value.
    const Phrase phrase = prefix + Reference(m_screen->scene.Name(), child["shown"]);
    MakeLabel(child, phrase, style);
    child->Var("shown", 0)
        .On("always", {If(My("shown") != value, {Set(My("shown"), value), child.Say(phrase, style)})});
    return child;
}

Statement Widget::Show(bool shown) const
{
    return Set((*this)["objActv"], shown);
}

Statement Widget::Become(const Sprite& sprite) const
{
    return Set((*this)["shptex"], m_screen->assets.Add(sprite));
}

Statement Widget::Say(const Phrase& phrase, const TextStyle& style) const
{
    return Set((*this)["strid"], m_screen->assets.Add(phrase, style));
}

Statement Widget::Animation(std::vector<Track> tracks) const
{
    // The sequence is added to the object now, while the scene is being described; the statement
    // stops and replays it. Each call adds another sequence, and its statement stops just that
    // one.
    const std::string name = m_screen->UniqueName("animation");
    m_object->Sequence(name, std::move(tracks));
    return Steps({Do("STOP_SEQ", SequenceNamed(name)), Play(name, Playback::Once, kAnimationRate)});
}

std::vector<Track> Widget::Zoom(double from, double to, double seconds) const
{
    // A label rests at the screen's stretch: on a wide screen, zooming from 2 to 1 takes its 2Dsx
    // from 1.5 to 0.75. A picture ends at `to` itself, whatever Scale gave it.
    const Point rest = m_isLabel ? m_screen->Stretch() : Point{1, 1};
    return {EaseOut((*this)["2Dsx"], from * rest.x, to * rest.x, seconds),
            EaseOut((*this)["2Dsy"], from * rest.y, to * rest.y, seconds)};
}

Statement Widget::Pop(double from, double visibleFor) const
{
    std::vector<Track> tracks = Zoom(from, 1, 0.2);
    if (visibleFor > 0) {
        // Keeps the widget invisible until its first pop.
        m_object->Set(Opacity().name, 0.0f);
        tracks.push_back(FadeOut(Opacity(), 1, visibleFor, 0.15));
    }
    // A sequence takes its first values only in the next frame; a pop shows in the frame that asks for it.
    Code start;
    for (const Track& track : tracks)
        start.push_back(Set(track.target, track.keys.front().value));
    // This must stay after the loop, which reads the tracks that are moved away here.
    start.push_back(Animation(std::move(tracks)));
    return Steps(std::move(start));
}

const Widget& Widget::Scale(double x, double y) const
{
    m_object->Set({{"2Dsx", F(x)}, {"2Dsy", F(y)}});
    return *this;
}

const Widget& Widget::Sway(std::string_view attribute, double amount, double period) const
{
    // The added child drives an attribute of its parent. A period of 1.2 makes prmB 2 * pi / 1.2,
    // about 5.24.
    m_object->Add(m_screen->UniqueName("sway"))
        .With("Parametric_BOP", {{"prmFunc", ParametricFunction::Sine},
                                 {"prmA", F(amount)},
                                 {"prmB", F(2 * std::numbers::pi / period)},
                                 {"prmPrnt", true},
                                 {"prmTarg", attribute}});
    return *this;
}

Attribute Widget::Opacity() const
{
    // MakeLabel sets a label's shpalph to 0 to hide the quad that frames the text, so a label has
    // to be faded by txtalph.
    return (*this)[m_isLabel ? "txtalph" : "shpalph"];
}

Phrase Live(const Attribute& global)
{
    return Reference(Scene::kGlobalName, global);
}

}  // namespace disc::game
