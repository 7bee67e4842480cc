// The floor, the ground and the wall meet edge to edge, so that hardly a pixel is drawn twice.

#include "disc/sample/stage/Scenery.h"

#include "disc/sample/art/Palette.h"
#include "disc/sample/stage/Looks.h"
#include "disc/sample/stage/Plan.h"
#include "platform/util/math/Math.h"

#include <cmath>

namespace disc::stage {
namespace {

using namespace palette;

constexpr const char* kFloorTexture = "floor";
constexpr const char* kPanoramaTexture = "panorama";

// The floor, its side and the ground share this count, so that their edges match.
constexpr int kSegments = 40;
constexpr float kGroundLevel = -14;
constexpr float kRiserRadius = 40;
// This has to be even, or two bulbs of the same set would be neighbours where the ring closes.
constexpr int kBulbCount = 28;

constexpr float kWallRadius = 420;
constexpr int kWallSegments = 24;  // of kSegments; no camera looks towards the audience

// What glows is added to the picture whatever its alpha, so these two are drawn on black.

Image DrawSpark()
{
    Canvas canvas(32, 32);
    canvas.Cover(Color::Black);
    canvas.Cover(Paint::Glow({16, 16}, 16, Color::White));
    canvas.Circle({16, 16}, 4.5).Fill(Color::White);
    return canvas.ToImage();
}

Image DrawStar()
{
    Canvas canvas(32, 32);
    canvas.Cover(Color::Black);
    canvas.Cover(Paint::Glow({16, 16}, 14, WithAlpha(Color::White, 120)));
    canvas.Line({{16, 1}, {19, 13}, {31, 16}, {19, 19}, {16, 31}, {13, 19}, {1, 16}, {13, 13}}).Fill(Color::White);
    return canvas.ToImage();
}

Mesh Fittings()
{
    constexpr Color kSide{58, 48, 112};
    Mesh fittings = Mesh::Lathe({{kFloorRadius, 0}, {kFloorRadius, kGroundLevel}}, kSegments).Tint(kSide);
    fittings.Add(Mesh::Lathe({{kRiserRadius, 0}, {kRiserRadius, -kRiserHeight}}, kSegments / 2)
                     .Move(kDancers[0].place)
                     .Tint(kSide));
    for (const Vector3& place : kFountains)
        fittings.Add(Mesh::Lathe({{0, 3}, {4, 5}, {4, 5}, {6.5f, 0}}, 8).Move(place).Tint(kSide));
    return fittings;
}

Mesh Bulbs(int first)
{
    Mesh bulbs;
    for (int bulb = first; bulb < kBulbCount; bulb += 2) {
        const float angle = Math::TwoPi * static_cast<float>(bulb) / kBulbCount;
        // Bulb 0 is the nearest to the audience. Radius 146 is about the middle of the
        // dusk-coloured rim that DrawFloor paints, which runs from 142 to 150.
        const Vector3 place{(kFloorRadius - 4) * std::sin(angle), 4, (kFloorRadius - 4) * std::cos(angle)};
        bulbs.Add(Mesh::Rectangle(11, 11).Turn(Vector3::XAXIS, -25).Move(place).Tint({150, 124, 96}));
    }
    return bulbs;
}

Image DrawFloor(const Look& look)
{
    Canvas canvas(200, 200, 2.56);
    canvas.Cover(look.floor);
    // Puts the origin in the middle, where drawPattern expects it; its circle of radius 100 then
    // just touches the canvas's edges.
    cairo_translate(canvas.Cairo(), 100, 100);
    look.drawPattern(canvas, look.pattern);
    canvas.Cover(Paint::Radial({0, 0}, 100, {{0.55, WithAlpha(kNight, 0)}, {1, WithAlpha(kNight, 130)}}));
    // Half of this stroke falls outside the disc, so 5.5 of it shows, and the thin line at 94
    // borders on it.
    canvas.Circle({0, 0}, 100).Stroke(kDusk, 11);
    canvas.Circle({0, 0}, 94).Stroke(WithAlpha(kLavender, 150), 1);
    return canvas.ToImage();
}

/// A disc that shows the whole of the floor's texture.
Mesh Platform(float radius, int segments)
{
    // Worked out before the disc is moved, so that the riser shows the whole picture too. An x of
    // -radius gives 0, the middle 0.5 and +radius 1.
    return Mesh::Lathe({{0, 0}, {radius, 0}}, segments).Edit([&](Vertex& v) {
        v.texCoord = {0.5f + 0.5f * v.position.x / radius, 0.5f + 0.5f * v.position.z / radius};
    });
}

Image DrawPanorama(const Look& look)
{
    Canvas canvas(kPanorama.width, kPanorama.height);
    look.drawPanorama(canvas);
    const double foot = kPanorama.height;
    // The fade is complete 2 above the foot, so that the wall runs into the ground mesh, which has
    // the same colour, without a visible seam.
    canvas.Cover(Paint::Linear({0, foot - 14}, {0, foot - 2}, {{0, WithAlpha(look.ground, 0)}, {1, look.ground}}));
    return canvas.ToImage();
}

/// Its normals point up, so that the lights tint it just as they tint the ground.
Mesh Wall()
{
    constexpr float kArc = Math::TwoPi * kWallSegments / kSegments;
    // The picture keeps its proportions: 24 of 40 segments are 216 degrees, or some 1583 units of
    // arc, and 320/1024 of that makes the wall about 495 high.
    constexpr auto kHeight = static_cast<float>(kWallRadius * kArc * kPanorama.height / kPanorama.width);
    return Mesh::Grid(kWallSegments, 1, [&](int column, int row) {
        const float across = static_cast<float>(column) / kWallSegments;
        const float angle = kArc * (across - 0.5f);
        return Vertex{.position = {kWallRadius * std::sin(angle), kGroundLevel + (row ? 0 : kHeight),
                                   -kWallRadius * std::cos(angle)},
                      .normal = Vector3::YAXIS,
                      .texCoord = {across, static_cast<float>(row)}};
    });
}

}  // namespace

void AddCommonScenery(Sets& sets)
{
    sets.textures.push_back(EncodeTexture(kPlain, Image(4, 4, Color::White)));
    sets.textures.push_back(EncodeTexture(kSparkTexture, DrawSpark()));
    sets.textures.push_back(EncodeTexture(kStarTexture, DrawStar()));

    sets.models.push_back({model::kFittings, {{Fittings(), kPlain}}});
    for (int first = 0; const char* name : model::kBulbs)
        sets.models.push_back({name, {{Bulbs(first++), kSparkTexture}}});
}

// The surroundings and the traveller use kPlain, which is not among these textures but in the
// common set, so they need that set as well.
Sets MakeScenery(const catalogue::Song& song)
{
    // Texture coordinates reach 0 and 1 at the rims, where a repeating texture would blend in the
    // opposite edge.
    constexpr _TEXTURE_WRAP_MODE kClamp = _TEXTURE_WRAP_MODE::Clamp;
    const Look& look = LookOf(song);

    Mesh floor = Platform(kRiserRadius, kSegments / 2).Move(kDancers[0].place).Add(Platform(kFloorRadius, kSegments));
    // A ring, open in the middle: it starts at the foot of the floor's side and ends at the foot
    // of the wall.
    Mesh ground = Mesh::Lathe({{kFloorRadius, kGroundLevel}, {kWallRadius, kGroundLevel}}, kSegments).Tint(look.ground);
    return {
        {EncodeTexture(kFloorTexture, DrawFloor(look)), EncodeTexture(kPanoramaTexture, DrawPanorama(look))},
        {{model::kFloor, {{floor, kFloorTexture, kClamp}}},
         {model::kSurroundings, {{look.props().Add(ground), kPlain}, {Wall(), kPanoramaTexture, kClamp}}},
         {model::kTraveller, {{look.traveller(), kPlain}}}},
    };
}

}  // namespace disc::stage
