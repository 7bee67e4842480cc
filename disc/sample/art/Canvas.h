#pragma once

#include "disc/formats/picture/Image.h"
#include "disc/sample/art/Typeface.h"

#include <memory>
#include <string>

namespace disc {

struct Point {
    double x, y;
};

struct Rect {
    double x, y, width, height;
};

/// What a shape is filled or stroked with: a colour, or a gradient.
class Paint {
public:
    struct Stop {
        double offset;  ///< From 0 to 1.
        Color color;
    };

    Paint(Color color);
    static Paint Linear(Point from, Point to, std::initializer_list<Stop> stops);
    static Paint Radial(Point centre, double radius, std::initializer_list<Stop> stops);

    /// Fades smoothly from the colour to nothing.
    static Paint Glow(Point centre, double radius, Color color);

    cairo_pattern_t* Pattern() const { return m_pattern.get(); }

private:
    Paint(cairo_pattern_t* pattern, std::initializer_list<Stop> stops);

    std::shared_ptr<cairo_pattern_t> m_pattern;
};

enum class Align { Left, Centre, Right };

struct Lettering {
    double size;  ///< The em.
    Weight weight = Weight::Bold;
    Align align = Align::Left;
};

/// A picture that is drawn with shapes, and starts out transparent. Shapes gather until Fill or Stroke paints them:
///
///     Canvas canvas(128, 48, 2.0);
///     canvas.RoundedRect({4, 4, 120, 40}, 20).Fill(palette::kDusk);
///     canvas.Text("Play", {64, 31}, {.size = 22, .align = Align::Centre}).Fill(palette::kWarmWhite);
///     EncodeTexture("play", canvas.ToImage());
///
/// y points down, and angles are degrees clockwise from three o'clock.
class Canvas {
public:
    /// `density` is pixels to a unit: above 1, a texture stays sharp in a large window.
    Canvas(double width, double height, double density = 1.0);

    Canvas& RoundedRect(const Rect& rect, double radius);
    Canvas& Circle(Point centre, double radius);
    Canvas& Arc(Point centre, double radius, double fromDegrees, double toDegrees);
    Canvas& Line(std::initializer_list<Point> points);

    /// The outlines of a UTF-8 text whose baseline runs through `at`.
    Canvas& Text(const std::string& text, Point at, const Lettering& lettering);

    void Fill(const Paint& paint);

    /// With round ends and corners.
    void Stroke(const Paint& paint, double width);

    /// Paints over the whole canvas.
    void Cover(const Paint& paint);

    cairo_text_extents_t Measure(const std::string& text, const Lettering& lettering);

    /// For whatever else Cairo can do: transforms, curves, clipping.
    cairo_t* Cairo() const { return m_cairo.get(); }

    Image ToImage() const;

private:
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_cairo{nullptr, cairo_destroy};
};

}  // namespace disc
