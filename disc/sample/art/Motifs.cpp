/*
 * Draws the backdrop and the emblem that screens share, from plain Canvas shapes. Both go through
 * the lanes by index, which picks a colour from kLanes and a direction from kCornerDirections, so
 * the two arrays must keep the same order. Layers are painted back to front.
 */
#include "disc/sample/art/Motifs.h"

#include "disc/sample/art/Palette.h"

#include <cmath>

namespace disc {
namespace {

using namespace palette;

/// Scattered by irrational steps: evenly, without a pattern, and the same on every machine.
void DrawStars(Canvas& canvas, const Rect& area)
{
    constexpr double kAreaPerStar = 3600.0;
    // An area of 640 by 480 gets 85 stars. Counting from 1 avoids a star in the very corner, where
    // every scatter would be 0.
    for (int i = 1; i < area.width * area.height / kAreaPerStar; ++i) {
        const auto scatter = [i](double step) { return std::fmod(i * i * step, 1.0); };
        // Squaring favours faint stars; the alpha then runs from 40 to 150.
        const double brightness = std::pow(scatter(0.41421356), 2);
        canvas.Circle({area.x + area.width * scatter(0.75487767), area.y + area.height * scatter(0.56984029)},
                      0.6 + 0.7 * brightness);
        canvas.Fill(WithAlpha(kWarmWhite, static_cast<uint8_t>(40 + 110 * brightness)));
    }
}

}  // namespace

void DrawNightSky(Canvas& canvas, const Rect& area)
{
    const Point centre{area.x + area.width / 2, area.y + area.height / 2};
    // Half the diagonal, so that the last stop falls on the corners: 400 for 640 by 480.
    const double reach = std::hypot(area.width, area.height) / 2;
    canvas.RoundedRect(area, 0).Fill(Paint::Radial(centre, reach, {{0, kDusk}, {0.6, kNight}, {1, kMidnight}}));

    for (size_t lane = 0; lane < std::size(kLanes); ++lane) {
        const Point direction = kCornerDirections[lane];
        const Point corner{centre.x + direction.x * area.width / 2, centre.y + direction.y * area.height / 2};
        canvas.RoundedRect(area, 0).Fill(Paint::Glow(corner, reach * 0.7, WithAlpha(kLanes[lane], 56)));
    }
    DrawStars(canvas, area);
}

void DrawEmblem(Canvas& canvas, Point centre, double size)
{
    for (size_t lane = 0; lane < std::size(kLanes); ++lane)
        DrawEmblemCorner(canvas, centre, size, lane);
    canvas.Circle(centre, size * 0.36).Fill(Paint::Glow(centre, size * 0.36, WithAlpha(kWarmWhite, 110)));
    canvas.Circle(centre, size * 0.15).Fill(kWarmWhite);
}

void DrawEmblemCorner(Canvas& canvas, Point centre, double size, size_t lane)
{
    constexpr double kArcStarts[] = {180, 270, 90, 0};
    const double stroke = size * 0.13;
    // The middle of the stroke, drawn in by half its width so that the outer edge lies at size /
    // 2.
    const double edge = (size - stroke) / 2;
    const double radius = size * 0.24;
    const double gap = size * 0.13;
    const double bend = edge - radius;

    const Point direction = kCornerDirections[lane];
    const auto at = [&](double x, double y) { return Point{centre.x + direction.x * x, centre.y + direction.y * y}; };
    // Two straight arms and the arc between them are separate sub-paths under one stroke, whose
    // round ends hide the joints.
    canvas.Line({at(gap, edge), at(bend, edge)}).Line({at(edge, gap), at(edge, bend)});
    canvas.Arc(at(bend, bend), radius, kArcStarts[lane], kArcStarts[lane] + 90).Stroke(kLanes[lane], stroke);
}

}  // namespace disc
