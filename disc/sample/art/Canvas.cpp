/*
 * Draws vector shapes through a Cairo context and hands the result over as an Image. RoundedRect,
 * Circle, Arc, Line and Text add sub-paths to the context's current path; Fill or Stroke paints
 * that path with a Paint and empties it, so a shape left unpainted joins the next one. Coordinates
 * are units, which the context scales to pixels. A Cairo error stays in the context until ToImage
 * turns it into an exception.
 */
#include "disc/sample/art/Canvas.h"

#include "disc/sample/art/Palette.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace disc {
namespace {

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

/// Cairo's pixels are 0xAARRGGBB, with the colour multiplied by the alpha.
Color FromCairo(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    const auto channel = [&](int shift) {
        // Divides the alpha back out, rounding to nearest: a channel of 64 under alpha 128 gives
        // (64 * 255 + 64) / 128 = 128. A clear pixel has nothing to divide by and becomes 0.
        return static_cast<uint8_t>(alpha ? ((pixel >> shift & 0xFF) * 255 + alpha / 2) / alpha : 0);
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

}  // namespace

// Takes over the caller's reference to the pattern. Copies of a Paint share that one pattern, and
// the last of them destroys it. A plain colour passes no stops, since Cairo accepts them on
// gradients only.
Paint::Paint(cairo_pattern_t* pattern, std::initializer_list<Stop> stops) : m_pattern(pattern, cairo_pattern_destroy)
{
    for (const auto& [offset, c] : stops)
        cairo_pattern_add_color_stop_rgba(pattern, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

Paint::Paint(Color color)
    : Paint(cairo_pattern_create_rgba(color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0), {})
{}

Paint Paint::Linear(Point from, Point to, std::initializer_list<Stop> stops)
{
    return {cairo_pattern_create_linear(from.x, from.y, to.x, to.y), stops};
}

Paint Paint::Radial(Point centre, double radius, std::initializer_list<Stop> stops)
{
    // The inner circle has no radius, so offset 0 is the centre and 1 the rim. Past the rim Cairo
    // goes on with the last stop's colour.
    return {cairo_pattern_create_radial(centre.x, centre.y, 0.0, centre.x, centre.y, radius), stops};
}

Paint Paint::Glow(Point centre, double radius, Color color)
{
    const auto at = [&](double offset) {
        // The curve is flat at both ends, so neither the centre nor the rim shows an edge. Halfway
        // out, 0.75 cubed leaves 42% of the alpha. Cairo blends linearly between stops, hence the
        // many samples.
        const double strength = std::pow(1.0 - offset * offset, 3);
        return Stop{offset, palette::WithAlpha(color, static_cast<uint8_t>(std::lround(color.a * strength)))};
    };
    return Radial(centre, radius,
                  {at(0), at(0.1), at(0.2), at(0.3), at(0.45), at(0.6), at(0.7), at(0.8), at(0.9), at(1)});
}

Canvas::Canvas(double width, double height, double density)
{
    const auto pixels = [&](double units) { return static_cast<int>(std::lround(units * density)); };
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(width), pixels(height));
    m_cairo.reset(cairo_create(surface));
    // The context holds its own reference, so this drops only ours and the surface lives as long
    // as m_cairo.
    cairo_surface_destroy(surface);

    cairo_scale(Cairo(), density, density);
    cairo_set_line_cap(Cairo(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(Cairo(), CAIRO_LINE_JOIN_ROUND);

    // A texture is drawn at any size, so its letters are not fitted to its own pixels.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // This also leaves the advances that Measure returns unrounded.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(Cairo(), options);
    cairo_font_options_destroy(options);
}

Canvas& Canvas::RoundedRect(const Rect& rect, double radius)
{
    const double left = rect.x + radius, right = rect.x + rect.width - radius;
    const double top = rect.y + radius, bottom = rect.y + rect.height - radius;
    double angle = 0.0;

    cairo_new_sub_path(Cairo());
    // The corners run clockwise from the lower right, where the arc from 0 to 90 degrees belongs
    // as y points down. cairo_arc adds the straight side from the previous corner by itself. A
    // radius of 0 gives sharp corners.
    for (const Point centre : {Point{right, bottom}, Point{left, bottom}, Point{left, top}, Point{right, top}}) {
        cairo_arc(Cairo(), centre.x, centre.y, radius, Radians(angle), Radians(angle + 90.0));
        angle += 90.0;
    }
    cairo_close_path(Cairo());
    return *this;
}

Canvas& Canvas::Circle(Point centre, double radius)
{
    cairo_close_path(Arc(centre, radius, 0.0, 360.0).Cairo());
    return *this;
}

Canvas& Canvas::Arc(Point centre, double radius, double fromDegrees, double toDegrees)
{
    // Without a new sub-path, a line would run from the end of the previous shape to the start of
    // the arc.
    cairo_new_sub_path(Cairo());
    cairo_arc(Cairo(), centre.x, centre.y, radius, Radians(fromDegrees), Radians(toDegrees));
    return *this;
}

Canvas& Canvas::Line(std::initializer_list<Point> points)
{
    cairo_new_sub_path(Cairo());
    for (const Point point : points)
        cairo_line_to(Cairo(), point.x, point.y);
    return *this;
}

Canvas& Canvas::Text(const std::string& text, Point at, const Lettering& lettering)
{
    // Needed for every alignment: Measure also sets the face and size that cairo_text_path uses
    // below.
    const double width = Measure(text, lettering).x_advance;
    const double shift = lettering.align == Align::Left ? 0.0 : lettering.align == Align::Centre ? width / 2 : width;
    cairo_move_to(Cairo(), at.x - shift, at.y);
    cairo_text_path(Cairo(), text.c_str());
    return *this;
}

cairo_text_extents_t Canvas::Measure(const std::string& text, const Lettering& lettering)
{
    cairo_set_font_face(Cairo(), Typeface(lettering.weight));
    cairo_set_font_size(Cairo(), lettering.size);
    cairo_text_extents_t extents;
    cairo_text_extents(Cairo(), text.c_str(), &extents);
    return extents;
}

void Canvas::Fill(const Paint& paint)
{
    cairo_set_source(Cairo(), paint.Pattern());
    cairo_fill(Cairo());
}

void Canvas::Stroke(const Paint& paint, double width)
{
    cairo_set_source(Cairo(), paint.Pattern());
    cairo_set_line_width(Cairo(), width);
    cairo_stroke(Cairo());
}

void Canvas::Cover(const Paint& paint)
{
    cairo_set_source(Cairo(), paint.Pattern());
    // Unlike Fill, this neither uses nor empties the gathered path. A clip still limits it.
    cairo_paint(Cairo());
}

Image Canvas::ToImage() const
{
    // After a failure Cairo ignores further drawing, so one check here covers all the calls before
    // it, bad patterns included.
    if (const cairo_status_t status = cairo_status(Cairo()); status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(cairo_status_to_string(status));

    cairo_surface_t* surface = cairo_get_target(Cairo());
    cairo_surface_flush(surface);
    const uint8_t* row = cairo_image_surface_get_data(surface);

    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    // Rows are a stride apart, which can be more than the width times four bytes.
    for (int y = 0; y < image.Height(); ++y, row += cairo_image_surface_get_stride(surface)) {
        for (int x = 0; x < image.Width(); ++x) {
            uint32_t pixel;
            // Copying a whole native integer keeps FromCairo's shifts right on either byte order.
            std::memcpy(&pixel, row + x * sizeof pixel, sizeof pixel);
            image.At(x, y) = FromCairo(pixel);
        }
    }
    image.BleedEdges();
    return image;
}

}  // namespace disc
