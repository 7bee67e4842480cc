/*
 * Holds the scenery of each song as a row of kLooks, which LookOf picks by the song's id. A row
 * joins three colours with four functions: one paints the wide backdrop from the sky forwards to
 * the ridges or houses, one a pattern around the origin, and two build meshes for the scene. What
 * looks random comes from Scatter, so a song gets the same picture on every run.
 */
#include "disc/sample/stage/Looks.h"

#include "disc/sample/art/Palette.h"

#include <cmath>
#include <numbers>

namespace disc::stage {
namespace {

using namespace palette;

constexpr double kWidth = kPanorama.width;
constexpr double kFoot = kPanorama.height;

/// From 0 to 1: irregular, and the same on every machine. Each `trait` gives another series.
double Scatter(int index, int trait)
{
    constexpr double kSteps[] = {0.75487767, 0.56984029, 0.41421356};
    // The square makes the step from one index to the next vary, so that no even spacing shows.
    // Index 1 with trait 0 gives 8 * 0.75487767 = 6.039, thus 0.039. Index 0 gives 0 for every
    // trait, and a negative index can give a negative result.
    return std::fmod((index * index + 7 * index) * kSteps[trait], 1.0);
}

void DrawStars(Canvas& canvas, int count, double lowest)
{
    for (int star = 1; star <= count; ++star) {
        // The cube favours faint stars: 0.5 becomes 0.125, which gives an alpha of 88 in a range
        // from 70 to 220.
        const double brightness = std::pow(Scatter(star, 2), 3);
        canvas.Circle({kWidth * Scatter(star, 0), lowest * Scatter(star, 1)}, 0.6 + 0.6 * brightness);
        canvas.Fill(WithAlpha(kWarmWhite, static_cast<uint8_t>(70 + 150 * brightness)));
    }
}

// Fills everything from a wavy line down to the foot, so far ridges must be drawn before near
// ones. The line strays at most 1.5 * height from `top`: 274 and 8 stay between 262 and 286. `top`
// also shifts the second wave, which varies the outlines.
void DrawRidge(Canvas& canvas, double top, double height, double wavelength, Color color)
{
    cairo_move_to(canvas.Cairo(), 0, kFoot);
    for (double x = 0; x <= kWidth; x += 4) {
        const double angle = 2 * std::numbers::pi * x / wavelength;
        cairo_line_to(canvas.Cairo(), x, top + height * (std::cos(angle) + 0.5 * std::sin(2.3 * angle + top)));
    }
    cairo_line_to(canvas.Cairo(), kWidth, kFoot);
    canvas.Fill(color);
}

/// In the plane z = 0, facing the audience.
Mesh Panel(float x, float y, float width, float height, Color color)
{
    return Mesh::Rectangle(width, height).Move({x, y, 0}).Tint(color);
}

Mesh Pole(float radius, float height, Color color)
{
    return Mesh::Lathe({{radius, height}, {radius, -14}}, 5).Tint(color);
}

// Paper Kites: a meadow at sundown.

void DrawMeadow(Canvas& canvas)
{
    canvas.Cover(Paint::Linear({0, 90}, {0, 280}, {{0, {28, 40, 108}}, {0.6, {54, 66, 138}}, {1, {132, 94, 132}}}));
    canvas.Cover(Paint::Glow({372, 268}, 130, {230, 170, 130, 100}));
    canvas.Circle({372, 276}, 22).Fill(Color{200, 160, 134});
    for (int cloud = 0; cloud < 11; ++cloud) {
        const Point at{96.0 * cloud + 40 * Scatter(cloud, 0), 150 + 90 * Scatter(cloud, 1)};
        // Bar and puffs form one path that is filled once, so the thin colour does not add up
        // where they overlap.
        canvas.RoundedRect({at.x - 30, at.y, 60, 10}, 5).Circle({at.x - 8, at.y}, 9).Circle({at.x + 8, at.y + 2}, 7);
        canvas.Fill(Color{255, 200, 210, 44});
    }
    DrawRidge(canvas, 274, 8, 260, {58, 62, 122});
    DrawRidge(canvas, 290, 7, 330, {42, 70, 108});
    DrawRidge(canvas, 304, 4, 190, {30, 62, 84});
}

// Twelve wedges of 15 degrees with gaps as wide between them. The origin must already be in the
// middle.
void DrawPinwheel(Canvas& canvas, Color color)
{
    for (double angle = 0; angle < 360; angle += 30) {
        canvas.Arc({0, 0}, 100, angle, angle + 15);
        cairo_line_to(canvas.Cairo(), 0, 0);
        canvas.Fill(color);
    }
}

Mesh Trees()
{
    Mesh trees;
    // Here y is both the height of the trunk and the middle of the crown: 44 gives a crown radius
    // of 25.
    for (const Vector3& at : {Vector3{-215, 44, -130}, {-262, 28, -60}, {200, 34, -165}, {250, 50, -95}}) {
        trees.Add(Pole(3.5f, at.y, {90, 66, 84}).Move({at.x, 0, at.z}));
        trees.Add(Mesh::Sphere(14 + at.y / 4, 10).Scale({1, 1.15f, 1}).Move(at).Tint({44, 104, 104}));
    }
    return trees;
}

Mesh Kite(Color light, Color dark)
{
    const auto at = [](float x, float y, Color color) { return Vertex{.position = {x, y, 0}, .color = color}; };
    Mesh kite;
    kite.AddTriangle(at(0, 11, light), at(-10, 0, light), at(0, -18, light));
    kite.AddTriangle(at(0, 11, dark), at(0, -18, dark), at(10, 0, dark));
    // The tail begins at the lower tip, as the sine is 0 in row 0, and ends 34 further down in row
    // 10.
    kite.Add(Mesh::Grid(1, 10, [&](int column, int row) {
        const auto along = static_cast<float>(row);
        return at(3 * std::sin(0.9f * along) + static_cast<float>(column) * 1.3f, -18 - 3.4f * along, light);
    }));
    return kite.Turn(Vector3::ZAXIS, -32);
}

Mesh Kites()
{
    Mesh kites = Kite({196, 130, 160}, {150, 88, 136}).Move({0, 104, 0});
    kites.Add(Kite({150, 140, 206}, {110, 100, 176}).Scale({0.7f, 0.7f, 1}).Move({-66, 82, -10}));
    return kites.Add(Kite({200, 156, 130}, {164, 116, 112}).Scale({0.8f, 0.8f, 1}).Move({190, 92, -10}));
}

// Night Tram: a square in a sleeping town.

void DrawHouses(Canvas& canvas, int first, double height, Color wall, Color window)
{
    for (int house = first, x = 0; x < kWidth; ++house) {
        // Two to four columns. House 1 scatters to 0.039 and gets two, so its wall is 19 wide and
        // the next house starts at 20, after a gap of 1.
        const int columns = 2 + static_cast<int>(3 * Scatter(house, 0));
        const double top = kFoot - height * (0.45 + 0.55 * Scatter(house, 1));
        canvas.RoundedRect({1.0 * x, top, 7.0 * columns + 5, kFoot}, 1).Fill(wall);
        for (int pane = 0; pane < 12 * columns; ++pane) {
            const int floor = pane / columns;
            if (Scatter(pane + 5 * house, 2) < 0.24)
                canvas.RoundedRect({x + 4.5 + 7 * (pane % columns), top + 6 + 9 * floor, 3, 4}, 0).Fill(window);
        }
        x += 7 * columns + 6;
    }
}

void DrawTown(Canvas& canvas)
{
    canvas.Cover(Paint::Linear({0, 110}, {0, 300}, {{0, {20, 18, 62}}, {0.6, {62, 42, 122}}, {1, {140, 70, 136}}}));
    DrawStars(canvas, 150, 230);
    canvas.Cover(Paint::Glow({590, 234}, 56, WithAlpha(kWarmWhite, 70)));
    canvas.Circle({590, 234}, 11).Fill(Color{206, 198, 204});
    // The far row comes first and is taller, so that it shows above the near one.
    DrawHouses(canvas, 1, 84, {48, 36, 104}, {110, 84, 140});
    DrawHouses(canvas, 80, 56, {27, 23, 70}, {190, 150, 100});
}

void DrawTiles(Canvas& canvas, Color color)
{
    cairo_rotate(canvas.Cairo(), std::numbers::pi / 4);
    for (int row = -5; row < 5; ++row) {
        // `row & 1` is 1 for negative odd rows too, where % would give -1. So row -5 starts at
        // column -4 and row -4 at -5, as on a chessboard.
        for (int column = -5 + (row & 1); column < 5; column += 2)
            canvas.RoundedRect({20.0 * column, 20.0 * row, 20, 20}, 2);
    }
    canvas.Fill(color);
}

Mesh StreetLamps()
{
    Mesh lamps;
    for (const Vector3& at : {Vector3{-160, 0, -120}, {160, 0, -120}, {-235, 0, -10}, {235, 0, -10}}) {
        lamps.Add(Pole(1.8f, 84, {84, 76, 140}).Move(at));
        lamps.Add(Mesh::Lathe({{0, 104}, {10, 97}}, 6).Move(at).Tint({84, 76, 140}));
        // With all normals upright, the glass is shaded alike on every side.
        lamps.Add(Mesh::Lathe({{7, 97}, {4, 84}}, 6).Move(at).Tint({255, 220, 150}).Edit([](Vertex& v) {
            v.normal = Vector3::YAXIS;
        }));
    }
    return lamps;
}

Mesh Tram()
{
    // The front of the box lies at z = -0.5, so the panels at z = 0 stand clear of it and do not
    // flicker.
    Mesh tram = Mesh::Box({170, 50, 30}).Move({0, 19, -15.5f}).Tint({26, 56, 76});
    tram.Add(Mesh::Box({156, 6, 26}).Move({0, 47, -15}).Tint({44, 42, 90}));
    tram.Add(Panel(0, 8, 170, 3, {66, 80, 110}));
    for (float x = -66; x <= 66; x += 22)
        tram.Add(Panel(x, 28, 16, 18, {128, 102, 80}));
    for (const float x : {-58.0f, -38.0f, 38.0f, 58.0f})
        tram.Add(Mesh::Sphere(7, 8).Scale({1, 1, 0.2f}).Move({x, -7, 0}).Tint(kMidnight));
    return tram.Add(Panel(0, 17, 1.6f, 34, {84, 76, 140}).Turn(Vector3::ZAXIS, 40).Move({20, 50, -15}));
}

// Comet Chase: a small moon.

void DrawSpace(Canvas& canvas)
{
    canvas.Cover(Paint::Linear({0, 110}, {0, 310}, {{0, kMidnight}, {0.6, {40, 20, 76}}, {1, {104, 38, 104}}}));
    for (int cloud = 0; cloud < 14; ++cloud) {
        const Point at{76.0 * cloud, 150 + 110 * Scatter(cloud, 1)};
        canvas.Cover(Paint::Glow(at, 90, cloud % 3 ? Color{130, 50, 160, 46} : Color{50, 110, 200, 50}));
    }
    DrawStars(canvas, 520, 300);

    constexpr Point kPlanet{722, 256};
    const auto ring = [&](double from, double to) {
        cairo_t* cairo = canvas.Cairo();
        cairo_save(cairo);
        cairo_translate(cairo, kPlanet.x, kPlanet.y);
        cairo_rotate(cairo, -0.3);
        // Written last but applied first: the circle is squeezed, then tilted, then moved.
        cairo_scale(cairo, 1, 0.24);
        canvas.Arc({0, 0}, 48, from, to).Stroke(Color{150, 130, 196}, 11);
        cairo_restore(cairo);
    };
    // The upper half is drawn before the planet and the lower half after it, so the ring seems to
    // pass around.
    ring(180, 360);
    canvas.Circle(kPlanet, 27).Fill(Paint::Radial({710, 244}, 48, {{0, {110, 116, 196}}, {1, {36, 30, 96}}}));
    ring(0, 180);
    canvas.Circle({322, 246}, 9).Fill(Paint::Radial({318, 242}, 16, {{0, {170, 124, 170}}, {1, {60, 30, 84}}}));
    DrawRidge(canvas, 298, 5, 84, {48, 30, 84});
    DrawRidge(canvas, 308, 3, 130, {34, 24, 66});
}

void DrawOrbits(Canvas& canvas, Color color)
{
    for (const double radius : {18, 46, 74})
        canvas.Circle({0, 0}, radius).Stroke(color, 13);
}

Mesh Crystals()
{
    Mesh crystals;
    for (const Vector3& at : {Vector3{-185, 74, -125}, {-245, 48, -40}, {178, 56, -140}, {240, 80, -60}}) {
        for (const float lean : {-28.0f, 3.0f, 33.0f}) {
            // Here y is a height: 74 with a lean of 33 gives 43.5. The shoulder lies 14 below the
            // tip, so the height has to stay above 14.
            const float height = at.y * (1 - std::abs(lean) / 80);
            Mesh spike = Mesh::Lathe({{0, height}, {9, height - 14}, {9, height - 14}, {5, 0}}, 5);
            crystals.Add(spike.Turn(Vector3::ZAXIS, lean).Move({at.x, -16, at.z}).Tint({112, 78, 176}));
        }
    }
    return crystals;
}

Mesh Comet()
{
    Mesh comet = Mesh::Lathe({{0, 7}, {5, 5}, {7, 0}, {6, -22}, {3.5f, -60}, {0, -120}}, 8).Edit([](Vertex& v) {
        v.color = v.position.y >= 0    ? Color{206, 190, 200}
                  : v.position.y > -30 ? Color{150, 90, 150}
                                       : Color{60, 28, 88};
    });
    // Comes after the colours, which depend on y. It points the head to the right and slightly
    // down, with the tail behind.
    return comet.Turn(Vector3::ZAXIS, -96).Move({0, 92, 0});
}

/// By the songs' ids.
constexpr Look kLooks[] = {
    {{96, 88, 156}, {116, 100, 168}, {30, 62, 90}, DrawMeadow, DrawPinwheel, Trees, Kites},
    {{80, 78, 140}, {100, 94, 162}, {24, 21, 60}, DrawTown, DrawTiles, StreetLamps, Tram},
    {{96, 76, 144}, {118, 86, 160}, {30, 22, 60}, DrawSpace, DrawOrbits, Crystals, Comet},
};
// Checks only the count; the rows must also stand in the order of the ids, which LookOf uses as an
// index.
static_assert(std::size(kLooks) == catalogue::kSongs.size());

}  // namespace

const Look& LookOf(const catalogue::Song& song)
{
    return kLooks[song.id];
}

}  // namespace disc::stage
