/*
 * Builds the dancers' models and paints their faces. AddDancers makes each figure of a head
 * sphere, which wears the painted picture, and a Body of lathes and spheres, which takes its
 * colours from its vertices. Tubes and ears are shaped, coloured and bound to bones at the origin,
 * and only then turned and moved into place. Model and texture go into the Sets under the dancer's
 * name.
 */
#include "disc/sample/stage/Figures.h"

#include "disc/sample/art/Canvas.h"
#include "disc/sample/art/Palette.h"
#include "disc/sample/stage/Plan.h"
#include "disc/sample/stage/Skeleton.h"

#include <algorithm>

namespace disc::stage {
namespace {

using namespace palette;

constexpr Vector3 kHeadMiddle{0, 56, 0};
constexpr Color kBlush{255, 140, 160};

/// The head's texture goes once round it. Its last rows, which the neck hides, are white for the rest of the figure.
constexpr Rect kHeadPicture{0, 0, 256, 128};
// Row 125 of 128, within the white strip that DrawHead paints from row 120 on.
constexpr Vector2 kWhiteTexel{0.5f, 0.98f};

/// A lathe's profile from the tip down, which is flattened, leant outwards and stood on the head.
struct Ear {
    std::vector<Vector2> profile;
    float lean;
    Vector3 base;
};

struct Costume {
    Color fur, muzzle, shirt, shoes;
    Ear ear;
};

/// Muted, and none in a lane's colour: nothing on the stage may be taken for a note.
const Costume kCostumes[] = {
    {{232, 224, 240},
     {255, 250, 250},
     {190, 84, 170},
     {250, 240, 230},
     {{{0, 25}, {3, 23}, {4.6f, 16}, {4, 7}, {2.2f, 0}}, 11, {6, 67, 0}}},
    {{232, 164, 116},
     {255, 236, 214},
     {70, 140, 170},
     {250, 240, 230},
     {{{0, 14}, {2, 12}, {5.2f, 6}, {6.8f, 0}}, 26, {8.5f, 64, 0}}},
    {{196, 152, 128},
     {240, 214, 190},
     {128, 108, 220},
     {250, 240, 230},
     {{{0, 12}, {3.8f, 10.6f}, {5.8f, 6.5f}, {4.6f, 2}, {2, 0}}, 34, {9.5f, 64, 0}}},
};

Image DrawHead(const Costume& costume)
{
    Canvas canvas(kHeadPicture.width, kHeadPicture.height, 2);
    canvas.Cover(costume.fur);
    // Painted before the origin moves to the middle of the picture, since the strip is placed from
    // the top left corner.
    canvas.RoundedRect({0, 120, kHeadPicture.width, 8}, 0).Fill(Color::White);

    cairo_translate(canvas.Cairo(), kHeadPicture.width / 2, kHeadPicture.height / 2);
    canvas.RoundedRect({-15, 4, 30, 26}, 13).Fill(costume.muzzle);
    // Mirrors the face about x = 0: one eye spans 12.5 to 21.5, the other -21.5 to -12.5. The
    // glint is shifted by +1.4 in both, as if lit from one side.
    for (const double side : {-1, 1}) {
        canvas.Circle({28 * side, 13}, 11).Fill(Paint::Glow({28 * side, 13}, 11, kBlush));
        canvas.RoundedRect({17 * side - 4.5, -9, 9, 14}, 4.5).Fill(kMidnight);
        canvas.Circle({17 * side + 1.4, -5}, 1.9).Fill(Color::White);
        canvas.Arc({4 * side, 15}, 4, 10, 170).Stroke(kMidnight, 1.8);
    }
    canvas.RoundedRect({-3.5, 7.5, 7, 5}, 2.5).Fill(kMidnight);
    return canvas.ToImage();
}

/// A tube whose middle ring shares the two bones, so that it bends smoothly.
Mesh Tube(const Limb& limb, float radius, Color upper, Color lower)
{
    std::vector<Vector2> profile;
    for (const float share : {0.0f, 0.34f, 0.5f, 0.66f, 1.0f})
        profile.emplace_back(radius * (1.15f - 0.3f * share), -share * limb.length);

    Mesh tube = Mesh::Lathe(profile, 6).Edit([&](Vertex& v) {
        const float share = -v.position.y / limb.length;
        // Rings at shares 0 and 0.34 get 0, the middle one 0.5, and those at 0.66 and 1 get 1. So
        // only the middle ring keeps two bones once the empty links are erased.
        const float lowerShare = std::clamp(0.5f + 4 * (share - 0.5f), 0.0f, 1.0f);
        const auto bone = static_cast<uint8_t>(limb.firstBone);
        v.color = lowerShare > 0 ? lower : upper;
        v.bones = {{static_cast<uint8_t>(bone + 1), lowerShare}, {bone, 1 - lowerShare}};
        std::erase_if(v.bones, [](const BoneWeight& link) { return link.weight == 0; });
    });
    // The weights are read from y, so the turn has to come after them. A direction.x of 1 or -1
    // lays the tube sideways; 0 leaves it hanging.
    return tube.Turn(Vector3::ZAXIS, 90 * limb.direction.x).Move(limb.start);
}

Mesh EarOf(const Costume& costume, float side)
{
    const auto& [profile, lean, base] = costume.ear;
    Mesh ear = Mesh::Lathe(profile, 6).Edit([&](Vertex& v) {
        const bool inside = v.normal.z > 0.8f;
        // The base follows the head and the tip swings with the ears' bone. A height of 25, the
        // tallest profile here, gives 1; anything taller would make the head's weight negative.
        const float loose = v.position.y / 25;
        v.color = inside ? kBlush : costume.fur;
        v.bones = {{kHeadBone, 1 - loose}, {kEarsBone, loose}};
    });
    return ear.Scale({1, 1, 0.55f}).Turn(Vector3::ZAXIS, -side * lean).Move({side * base.x, base.y, base.z});
}

Mesh Body(const Costume& costume)
{
    const std::vector<Vector2> trunk{{4, 46}, {8.5f, 41}, {11, 33}, {11.8f, 26}, {9, 20}, {0, 18}};
    Mesh body = Mesh::Lathe(trunk, 10).Scale({1, 1, 0.88f}).Tint(costume.shirt).BindTo(kTrunkBone);
    for (const int side : {0, 1}) {
        const Limb &arm = kArms[side], &leg = kLegs[side];
        body.Add(Tube(arm, 3, costume.shirt, costume.fur));
        body.Add(Tube(leg, 3.5f, costume.fur, costume.fur));
        body.Add(Mesh::Sphere(4.4f, 8).Move(arm.PointAt(1)).Tint(costume.muzzle).BindTo(arm.firstBone + 2));
        body.Add(Mesh::Sphere(1, 8)
                     .Scale({4.8f, 3.8f, 7.2f})
                     .Move(leg.PointAt(1) + Vector3{0, -0.4f, 2.5f})
                     .Tint(costume.shoes)
                     .BindTo(leg.firstBone + 2));
        body.Add(EarOf(costume, arm.direction.x));
    }
    // Comes last to overwrite the coordinates of all the parts at once. The head is not among them
    // and keeps its own.
    return body.Edit([](Vertex& v) { v.texCoord = kWhiteTexel; });
}

/// Shadows are cut off at the model's box. Two triangles without area widen that to all that a dancer can reach.
Mesh Elbowroom()
{
    Mesh room;
    // A move that reaches beyond 48 sideways, 104 up or 34 to the front or back needs wider
    // corners here.
    for (const Vertex& corner : {Vertex{.position = {-48, 0, -34}}, Vertex{.position = {48, 104, 34}}})
        room.AddTriangle(corner, corner, corner);
    return room.BindTo(kRootBone);
}

}  // namespace

void AddDancers(Sets& sets)
{
    // Costumes and dancers are matched by index, so their order has to agree too.
    static_assert(std::size(kCostumes) == std::size(kDancers));
    for (size_t i = 0; i < std::size(kDancers); ++i) {
        const char* name = kDancers[i].name;
        Mesh figure = Mesh::Sphere(1, 16).Scale({16.5f, 14, 14.5f}).Move(kHeadMiddle).BindTo(kHeadBone);
        figure.Add(Body(kCostumes[i])).Add(Elbowroom());
        sets.models.push_back({name, {{figure, name, _TEXTURE_WRAP_MODE::Clamp}}});
        sets.textures.push_back(EncodeTexture(name, DrawHead(kCostumes[i]), TexelFormat::RGB565, 3));
    }
}

}  // namespace disc::stage
