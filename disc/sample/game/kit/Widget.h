#pragma once

#include "disc/sample/game/kit/Assets.h"
#include "disc/sample/game/kit/Idioms.h"

#include <memory>

namespace disc::game {

class Screen;

/// A handle on an object of the interface. Layouts are 640 by 480 square units, with the origin in the middle and y
/// pointing down; a widget is placed by its own middle, relative to its parent:
///
///     Widget card = layer.Picture(Plate({200, 60}), {0, 100}, kDusk);
///     card.Label(words::kScore, {-80, 0}, {.align = Align::Left});
///     card.Number(kScore, {80, 0}, {.align = Align::Right});
class Widget {
public:
    Widget(Screen& screen, Object& object, int depth);

    Object* operator->() const { return m_object; }
    Object& operator*() const { return *m_object; }
    Attribute operator[](std::string_view attribute) const { return (*m_object)[attribute]; }
    Screen& GetScreen() const { return *m_screen; }

    // These add a child and return it.

    Widget Group(Point at = {}) const;
    Widget Picture(const Sprite& sprite, Point at = {}, Color tint = Color::White, double opacity = 1) const;

    /// A plain rectangle, which is scaled from the child's origin.
    Widget Box(const Rect& area, Point at, Color color, double opacity = 1) const;

    /// A bar that shows how near an attribute has come to `whole`. The child is the part that fills.
    Widget Meter(const Attribute& value, float whole, Size size, Point at, Color color) const;

    /// `at` is halfway up the capitals, on the side that the style aligns.
    Widget Label(const Phrase& phrase, Point at, const TextStyle& style = {}) const;

    /// A label that follows an integer.
    Widget Number(const Attribute& value, Point at, const TextStyle& style = {}, const Phrase& prefix = "") const;

    // These give statements about the widget itself.

    Statement Show(bool shown = true) const;
    Statement Hide() const { return Show(false); }
    Statement Become(const Sprite& sprite) const;

    /// For a label: lays out a text afresh, in the size and alignment that the label was made with.
    Statement Say(const Phrase& phrase, const TextStyle& style) const;

    /// Plays the tracks, from their start if they are still playing.
    Statement Animation(std::vector<Track> tracks) const;

    /// Tracks that ease a picture or a label from one scale to another.
    std::vector<Track> Zoom(double from, double to, double seconds) const;

    /// An animation that lands from a larger size; given a time, it is visible for only that long.
    Statement Pop(double from, double visibleFor = 0) const;

    /// For a picture: the size that it starts at.
    const Widget& Scale(double x, double y) const;
    const Widget& Scale(double factor) const { return Scale(factor, factor); }

    /// For a picture: swings an attribute about its value, without end.
    const Widget& Sway(std::string_view attribute, double amount, double period) const;

private:
    Attribute Opacity() const;

    Screen* m_screen;
    Object* m_object;
    std::shared_ptr<int> m_nextDepth;
    bool m_isLabel = false;
};

/// In the place of a text: whatever that attribute of the Global scene holds. Only its left end stays put.
Phrase Live(const Attribute& global);

}  // namespace disc::game
