/*
 * Describes the game's pictures as sprites: a name, a size in units and a function that draws them
 * on a Canvas whose origin is the middle of the picture. Those functions capture by value what
 * they need, so they can run after the call that made them has returned. Lane pictures all build
 * on LaneShape, and the song covers are whole scenes that CoverOf clips to a rounded square. Later
 * shapes cover earlier ones, so the order of drawing matters throughout.
 */
#include "disc/sample/game/Pictures.h"

#include "disc/sample/art/Motifs.h"

#include <cmath>
#include <numbers>

namespace disc::game {
namespace {

using namespace palette;

constexpr Size kLaneShapeSize{84, 84};
constexpr double kDegree = std::numbers::pi / 180;

// With y pointing down, degrees grow clockwise and -90 is straight up.
Point Polar(Point centre, double radius, double degrees)
{
    return {centre.x + radius * std::cos(degrees * kDegree), centre.y + radius * std::sin(degrees * kDegree)};
}

Color Lighter(Color color)
{
    // Halfway to white: 96 becomes 175. The alpha is not carried over.
    const auto halfway = [](uint8_t channel) { return static_cast<uint8_t>((channel + 255) / 2); };
    return {halfway(color.r), halfway(color.g), halfway(color.b)};
}

std::string NameOf(const char* kind, const LaneLook& look)
{
    return kind + std::to_string(static_cast<int>(look.lane));
}

/// A polygon with round corners. All the lanes' shapes look equally large.
Canvas& LaneShape(Canvas& canvas, const LaneLook& look)
{
    constexpr double kMeanRadius = 30;
    constexpr double kRounding = 8;
    const double step = 360.0 / look.sides;
    // Distance from the middle to the centre of each corner's arc, chosen so that the farthest and
    // nearest points of the outline average kMeanRadius. With four sides it is 44 / 1.707 = 25.8:
    // corners reach 33.8, sides lie at 26.2, and their mean is 30.
    const double reach = 2 * (kMeanRadius - kRounding) / (1 + std::cos(step / 2 * kDegree));

    cairo_new_sub_path(canvas.Cairo());
    for (int point = 0; point < look.sides; ++point) {
        const double angle = look.turn + point * step;
        const auto [x, y] = Polar({0, 0}, reach, angle);
        // Each arc turns through one step, half on either side of its corner, so it ends at a
        // right angle to the radius that meets the next side. cairo_arc joins the arcs with
        // straight sides.
        cairo_arc(canvas.Cairo(), x, y, kRounding, (angle - step / 2) * kDegree, (angle + step / 2) * kDegree);
    }
    cairo_close_path(canvas.Cairo());
    return canvas;
}

void DrawStar(Canvas& canvas, Point centre, double radius, Color color)
{
    for (int point = 0; point < 10; ++point) {
        // Ten points 36 degrees apart, starting at the top: even ones are tips, odd ones the
        // notches at half the radius.
        const auto [x, y] = Polar(centre, radius * (point % 2 ? 0.5 : 1.0), 36 * point - 90);
        cairo_line_to(canvas.Cairo(), x, y);
    }
    cairo_close_path(canvas.Cairo());
    cairo_set_source(canvas.Cairo(), Paint(color).Pattern());
    // Keeps the path for the stroke, which rounds the tips and adds an eighth of the radius around
    // them. Plain cairo_fill would leave nothing to stroke.
    cairo_fill_preserve(canvas.Cairo());
    canvas.Stroke(color, radius / 4);
}

// The covers, from -80 to 80 on both axes

void DrawKite(Canvas& canvas, Point at, double size, Color color)
{
    const auto point = [&](double x, double y) {
        // Turns the kite clockwise by about 24 degrees, since 0.9 and 0.4 are close to that
        // angle's cosine and sine.
        return Point{at.x + size * (x * 0.9 - y * 0.4), at.y + size * (x * 0.4 + y * 0.9)};
    };
    const Point tail = point(0, 1.3);
    cairo_move_to(canvas.Cairo(), tail.x, tail.y);
    // Offsets count from the tail and are not turned with the kite. The string comes first, so the
    // kite covers its upper end.
    cairo_rel_curve_to(canvas.Cairo(), -size, size * 0.6, size * 0.4, size * 1.2, -size * 0.9, size * 2.2);
    canvas.Stroke(kWarmWhite, 1.5);
    canvas.Line({point(0, -1), point(0.75, -0.2), tail, point(-0.75, -0.2)}).Fill(color);
    // The corners are out of order on purpose: the outline crosses itself in the middle, so only
    // the upper right and lower left quarters turn lighter.
    canvas.Line({point(0, -1), point(0.75, -0.2), point(-0.75, -0.2), tail}).Fill(Lighter(color));
}

void DrawKites(Canvas& canvas)
{
    canvas.Cover(Paint::Linear({0, -80}, {0, 70}, {{0, {64, 140, 240}}, {0.6, kSky}, {1, kWarmWhite}}));
    canvas.Cover(Paint::Glow({-46, 42}, 70, kAmber));
    canvas.Circle({-46, 42}, 20).Fill(kAmber);
    // The hills are the tops of large circles, peaking at 48 and 58. They come after the sun, so
    // it sets behind them.
    canvas.Circle({60, 170}, 122).Fill(kMint);
    canvas.Circle({-50, 190}, 132).Fill(Color{52, 186, 150});
    DrawKite(canvas, {26, -30}, 34, kCoral);
    DrawKite(canvas, {-42, -46}, 17, kAmber);
}

void DrawTram(Canvas& canvas)
{
    canvas.Cover(Paint::Linear({0, -80}, {0, 60}, {{0, kNight}, {0.6, {104, 66, 160}}, {1, kCoral}}));
    canvas.Cover(Paint::Glow({44, -50}, 44, WithAlpha(kWarmWhite, 120)));
    canvas.Circle({44, -50}, 14).Fill(kWarmWhite);
    for (double x = -80; const double top : {-22, -44, -8, -30, 2, -16, -4, -26}) {
        // Half a unit wider than the step of 20, so that no sky shows between neighbours. A height
        // of 120 takes even the tallest, from -44 to 76, below the top of the road at 62.
        canvas.RoundedRect({x, top, 20.5, 120}, 0).Fill(kNight);
        canvas.RoundedRect({x + 5, top + 7, 3, 4}, 0).RoundedRect({x + 12, top + 16, 3, 4}, 0).Fill(kAmber);
        x += 20;
    }
    canvas.RoundedRect({-80, 62, 160, 18}, 0).Fill(kMidnight);
    // The foot of the current collector, at 22, lies below the roof at 20 and is hidden once the
    // body is drawn. The body also covers the tops of the wheels.
    canvas.Line({{-80, 4}, {80, 4}}).Line({{-8, 22}, {4, 13}, {-6, 4}}).Stroke(kLavender, 1.5);
    canvas.Circle({-32, 59}, 6).Circle({32, 59}, 6).Fill(kLavender);
    canvas.RoundedRect({-56, 20, 112, 38}, 10).Fill(kMint);
    for (int window = 0; window < 5; ++window)
        canvas.RoundedRect({-48.0 + 20 * window, 27, 16, 15}, 3).Fill(kWarmWhite);
}

void DrawComet(Canvas& canvas)
{
    constexpr Point kHead{-28, 24};
    canvas.Cover(Paint::Linear({80, -80}, {-80, 80}, {{0, kMidnight}, {1, {110, 40, 110}}}));
    for (int star = 1; star < 14; ++star) {
        // Fractions of multiples of an uneven step, spread from -75 to 75, give the same stars on
        // each run.
        const auto scatter = [star](double step) { return 150 * std::fmod(star * step, 1.0) - 75; };
        DrawStar(canvas, {scatter(0.755), scatter(0.57)}, 1.2 + star % 3, kLavender);
    }
    canvas.Circle({72, 84}, 44).Fill(Paint::Linear({40, 50}, {80, 90}, {{0, kSky}, {1, kDusk}}));
    // From wide to narrow, so that each layer stays visible around the next. Wider ones also trail
    // farther: 168, 138 and 111 units.
    for (const auto& [width, color] : {std::pair{26.0, kCoral}, {16.0, kAmber}, {7.0, kWarmWhite}}) {
        const Point end = Polar(kHead, 90 + 3 * width, -42);
        canvas.Circle(kHead, width).Fill(color);
        // -132 and 48 degrees are square to the tail's -42, so the tail starts as wide as the head
        // and narrows to a point.
        canvas.Line({Polar(kHead, width, -132), end, Polar(kHead, width, 48)})
            .Fill(Paint::Linear(kHead, end, {{0, color}, {1, WithAlpha(color, 0)}}));
    }
    canvas.Cover(Paint::Glow(kHead, 34, kWarmWhite));
}

}  // namespace

Sprite NoteSprite(const LaneLook& look)
{
    return {
        NameOf("note", look), kLaneShapeSize, [=](Canvas& canvas, int) {
            // Each Fill or Stroke uses up the path, so the shape is built again for each layer.
            // The fill hides the inner half of the dark outline and the white line covers its
            // middle, leaving a dark rim outside.
            LaneShape(canvas, look).Stroke(WithAlpha(kMidnight, 170), 8);
            LaneShape(canvas, look).Fill(Paint::Linear({0, -30}, {0, 14}, {{0, Lighter(look.color)}, {1, look.color}}));
            LaneShape(canvas, look).Stroke(kWarmWhite, 3.5);
        }};
}

Sprite ZoneSprite(const LaneLook& look, int player)
{
    // The key is part of the name, because players with different keys on a lane need different
    // pictures.
    return {NameOf("zone", look) + look.keys[player], kLaneShapeSize, [=](Canvas& canvas, int) {
                LaneShape(canvas, look).Stroke(WithAlpha(kMidnight, 170), 10);
                LaneShape(canvas, look).Fill(WithAlpha(kMidnight, 225));
                LaneShape(canvas, look).Stroke(look.color, 4.5);
                canvas.Text(look.keys[player], {0, 9.5}, {.size = 27, .align = Align::Centre}).Fill(look.color);
            }};
}

Sprite RingSprite(const LaneLook& look)
{
    const auto draw = [=](Canvas& canvas, int) {
        LaneShape(canvas, look).Fill(WithAlpha(Color::White, 110));
        LaneShape(canvas, look).Stroke(Color::White, 4.5);
    };
    // White at varying alpha needs no colour channels, so an intensity and an alpha are enough.
    return {NameOf("ring", look), kLaneShapeSize, draw, TexelFormat::IA8};
}

Sprite Beam()
{
    const auto draw = [](Canvas& canvas, int) {
        const auto fadingIn = [](uint8_t alpha) {
            // The fade ends at x = 40, and the rest of the beam keeps the full alpha.
            return Paint::Linear({-100, 0}, {40, 0},
                                 {{0, WithAlpha(Color::White, 0)}, {1, WithAlpha(Color::White, alpha)}});
        };
        canvas.Line({{-100, -6}, {100, -25}, {100, 25}, {-100, 6}}).Fill(fadingIn(70));
        // Only the long sides get a line; the two ends stay open.
        canvas.Line({{-100, -6}, {100, -25}}).Line({{100, 25}, {-100, 6}}).Stroke(fadingIn(220), 1.5);
    };
    return {"beam", {200, 56}, draw, TexelFormat::IA8};
}

Sprite NightSky(double width)
{
    // One unit wider than the picture on either side, so the soft edges of the fills fall outside
    // it: a width of 640 is drawn from -321 to 321.
    const Rect area{-width / 2 - 1, -kScreen.height / 2, width + 2, kScreen.height};
    const auto draw = [=](Canvas& canvas, int) { DrawNightSky(canvas, area); };
    return {"sky" + std::to_string(std::lround(width)), {width, kScreen.height}, draw, TexelFormat::RGBA8, 1.5};
}

Sprite Emblem()
{
    return {"emblem", {136, 136}, [](Canvas& canvas, int) { DrawEmblem(canvas, {0, 0}, 128); }};
}

Sprite Wordmark()
{
    return {"wordmark", {420, 80}, [](Canvas& canvas, int) {
                constexpr Lettering kLettering{.size = 70, .align = Align::Centre};
                // A shadow, four units below the letters that cover it.
                canvas.Text("Cornerbeat", {0, 29}, kLettering).Fill(WithAlpha(kMidnight, 150));
                canvas.Text("Cornerbeat", {0, 25}, kLettering).Fill(kWarmWhite);
            }};
}

Sprite CoverOf(const catalogue::Song& song)
{
    // Indexed by the song's id, so the drawings must follow the catalogue's order.
    constexpr std::array<void (*)(Canvas&), catalogue::kSongs.size()> kDrawings{DrawKites, DrawTram, DrawComet};
    return {std::string("cover ") + song.name, {164, 164}, [draw = kDrawings[song.id]](Canvas& canvas, int) {
                // Clipping takes the path, so it does not leak into the first shape of the
                // drawing. It holds for everything that follows on this canvas and rounds off
                // shapes that reach far outside, like the hills.
                cairo_clip(canvas.RoundedRect({-80, -80, 160, 160}, 10).Cairo());
                draw(canvas);
            }};
}

Sprite Heart()
{
    return {"heart", {24, 24}, [](Canvas& canvas, int) {
                canvas.Circle({-4.6, -3}, 5.6).Circle({4.6, -3}, 5.6).Fill(kCoral);
                // The side corners lie on the circles' rims, so the lobes run on into the point
                // without a step.
                canvas.Line({{-8.8, 0.7}, {0, -3}, {8.8, 0.7}, {0, 9.5}}).Fill(kCoral);
            }};
}

Sprite Backspace()
{
    return {"backspace", {36, 24}, [](Canvas& canvas, int) {
                // Not painted yet: the outline waits in the path and is stroked together with the
                // cross.
                canvas.Line({{-14, 0}, {-6, -9}, {13, -9}, {13, 9}, {-6, 9}, {-14, 0}});
                canvas.Line({{-1, -3.5}, {6, 3.5}}).Line({{-1, 3.5}, {6, -3.5}}).Stroke(kCoral, 2.4);
            }};
}

Sprite Stars(catalogue::Difficulty difficulty)
{
    constexpr int kMostStars = 5;
    constexpr double kPitch = 20;
    // Hard has five stars and each easier level one fewer. The picture stays five pitches wide,
    // with the row centred: four stars stand at -30, -10, 10 and 30.
    const int stars = kMostStars - static_cast<int>(catalogue::Difficulty::Hard) + static_cast<int>(difficulty);
    const auto draw = [=](Canvas& canvas, int rating) {
        for (int star = 0; star < stars; ++star)
            DrawStar(canvas, {kPitch * (star - (stars - 1) / 2.0), 0.5}, 7.5, star < rating ? kAmber : kMidnight);
    };
    // A picture for each rating from 0 to kMostStars, hence one more than the stars.
    return {
        "stars" + std::to_string(stars), {kPitch * kMostStars + 4, 24}, draw, TexelFormat::RGBA8, 3, kMostStars + 1};
}

Sprite Turntable()
{
    return {"turntable", {132, 132}, [](Canvas& canvas, int) {
                canvas.Circle({0, 0}, 63).Fill(kLavender);
                canvas.Circle({0, 0}, 60).Fill(kMidnight);
                // Two glints on each groove, half a turn apart.
                for (const double groove : {32, 41, 50})
                    canvas.Arc({0, 0}, groove, 200, 250).Arc({0, 0}, groove, 20, 70).Stroke(kLavender, 2);
                canvas.Circle({0, 0}, 21).Fill(kCoral);
                canvas.Circle({0, 0}, 3.5).Fill(kMidnight);
            }};
}

Sprite Drum()
{
    return {"drum", {96, 96}, [](Canvas& canvas, int) {
                // The lugs sit on the rim, so the drum drawn next hides their inner halves.
                for (int lug = 0; lug < 6; ++lug)
                    canvas.Circle(Polar({0, 0}, 42, 60 * lug), 4.5).Fill(kLavender);
                canvas.Circle({0, 0}, 42).Fill(kCoral);
                // The light comes from the upper left: plain white within 15 units of that point,
                // darkening towards the far rim.
                canvas.Circle({0, 0}, 35).Fill(Paint::Radial({-8, -10}, 50, {{0.3, kWarmWhite}, {1, kLavender}}));
            }};
}

Sprite PianoKey()
{
    return {"piano key", {48, 112}, [](Canvas& canvas, int) {
                canvas.RoundedRect({-22, -54, 44, 108}, 7).Fill(kLavender);
                // Eight units shorter than the shape below it, whose uncovered end shows as the
                // key's front edge.
                canvas.RoundedRect({-22, -54, 44, 100}, 7).Fill(kWarmWhite);
            }};
}

Sprite Pointer()
{
    return {"pointer", {32, 24}, [](Canvas& canvas, int) {
                canvas.Line({{-10, 6}, {0, -6}, {10, 6}}).Stroke(kMint, 6);
            }};
}

}  // namespace disc::game
