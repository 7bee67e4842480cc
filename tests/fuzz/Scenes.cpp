/*
 * Builds scenes in which objects of each set type have enough around them to do real work. Equip
 * gives one object a set, either through a builder call of its own or from the table in Kits.
 * AddWorking adds the object itself and then the children and further sets that its type needs.
 * Surroundings uses both to make the common scene, whose object names the table refers to, so a
 * name changed in one place must change in the other.
 */
#include "tests/fuzz/Scenes.h"

#include "disc/formats/geometry/CollisionWriter.h"
#include "disc/formats/geometry/SplineBlocks.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/objects/view/GCamera.h"
#include "tests/support/engine/SongScenes.h"

#include <algorithm>
#include <cmath>

namespace fuzz {
namespace {

using namespace disc::scene;

// Decides which transform Equip gives: none, a position in three dimensions, or one in two.
enum class Place { Nowhere, World, Screen };

struct Kit {
    std::string_view type;
    Place place;
    Properties values = {};
    disc::Bytes block = {};
};

// A grid of 4 by 4 points whose heights run through 0, 1 and 2, so that the patch is not flat.
// Point 7 lies at x = 7 % 4 = 3, y = 7 % 3 = 1 and z = 1.
disc::Bytes Dome()
{
    std::array<Vector3, 16> points;
    for (int i = 0; i < 16; ++i)
        points[i] = {static_cast<float>(i % 4), static_cast<float>(i % 3), std::floor(static_cast<float>(i) / 4)};
    return disc::PatchBlock(points);
}

// Both ends branch to "path", the object in Surroundings that carries this same curve, so whatever
// follows it can go round again. The scene's name must be the one that Surroundings uses.
disc::Bytes BranchingPath()
{
    disc::Path path = disc::Path::Through({{-5, 0, 0}, {0, 2, 1}, {5, 0, 0}});
    path.positiveBranches = path.negativeBranches = {"path"};
    path.scene = "World_small";
    return path.Block();
}

// Two floors that meet at z = 0, with the doorway standing in that plane: 4 wide, and from the
// floors' top at -3 up to 6. The room names are the same as in the static scene on the small disc.
disc::Bytes TwoRooms()
{
    disc::CollisionWorld world;
    world.AddBox({-40, -5, 0}, {40, -3, 40}, "HALL").AddBox({-40, -5, -40}, {40, -3, 0}, "YARD", 2);
    return world.AddDoorway({{{-2, -3, 0}, {2, -3, 0}, {2, 6, 0}, {-2, 6, 0}}}, "HALL", "YARD").Write();
}

/// The types that need no more than values and a block. One that is not here needs nothing.
const std::vector<Kit>& Kits()
{
    using enum Place;
    // Objects are referred to by name, and Surroundings provides "ball", "figure", "path",
    // "sparks" and "sparks2D".
    static const std::vector<Kit> kits = {
        {"Mesh", World, {{"mesh0", "small"}, {"mShad", true}}},
        {"Skeletal", World, {{"animlib", "small"}}},
        {"Camera",
         World,
         {{"cType", GCameraMotion::Spring}, {"cTarg", ObjectNamed("ball")}, {"cAim", ObjectNamed("figure")}}},
        {"Emitter", World, {{"sys", ObjectNamed("sparks")}, {"act", true}, {"spline", ObjectNamed("path")}}},
        {"ParticleSystem", World, {{"mxpart", 20}}},
        {"DecalSystem", World, {{"dclEnab", true}}},
        {"PathSpline", World, {}, BranchingPath()},
        {"Volume",
         World,
         {{"vType", GVolumeShape::Sphere},
          {"vCVisi", true},
          {"vColl", true},
          {"vRColl", true},
          {"vZuziro", true},
          {"vPircer", true},
          {"vDamage", true}}},
        {"BSplinePatch", World, {{"ptex", "small"}}, Dome()},
        {"SceneTransition", Nowhere, {{"stfade", 0.5f}}},
        {"RagDoll", World, {{"test123", true}}},
        {"SplineBound", World, {{"spln", ObjectNamed("path")}, {"perc", 0.5f}}},
        {"Destructible", World},
        {"VPhysics", World, {{"phactv", true}}},
        {"VPhysSpring", World, {{"vspact", true}}},
        {"Projectile", World, {{"tz", -2.0f}, {"pVel", 10.0f}, {"pAcc", 10.0f}, {"pTTL", 0.45f}}},
        {"SelectableGroup", Nowhere, {{"sgactv", true}}},
        {"SelectableItem", Nowhere, {{"siactv", true}}},
        {"Cursor", Screen},
        {"BSplinePatch2D", Screen, {{"ptex2D", "small"}}, Dome()},
        {"ParticleSystem2D", Screen, {{"mxprt2D", 20}}},
        {"Emitter2D", Screen, {{"sys2D", ObjectNamed("sparks2D")}, {"act2D", true}}},
        {"AnchorPoint", Screen},
        {"Light", World},
        {"SceneMod", Nowhere, {{"objID", 7}, {"uvX", 0.5f}}},
        {"CollisionMesh", Nowhere, {{"cmAct", true}}, TwoRooms()},
        {"Damage", World},
        {"PathGroup", Nowhere, {{"ptactiv", true}}, disc::WritePathGroup({{"a", {}, {1}}, {"b", {4, 5, 6}, {0}}})},
        {"Note_BOP", Screen},
        {"NoteMulti_BOP", Screen},
        {"Actor_BOP", World},
        {"Pickup_BOP", World, {{"pkType", "small"}, {"pkInv", true}}},
        {"Projectile_BOP", World, {{"tz", -2.0f}, {"pVel", 10.0f}, {"pAcc", 40.0f}, {"pBnce", true}}},
        {"Parametric_BOP", World, {{"prmA", 2.0f}, {"prmB", 3.0f}}},
    };
    return kits;
}

// The song starts when the game object loads, and only then is the player made active. The note
// that the helpers hand back is not needed here.
Object& AddSong(Scene& scene, bool duet)
{
    Object* note = nullptr;
    Object& game = duet ? AddTwoPlayerGame(scene, note) : AddOnePlayerGame(scene, note);
    const char* start = duet ? "START_RTHMGAME_MULTI" : "START_RHYTHMGAME";
    return game.On("onLoad", {Do(start, kMe, ""), Set(My("pActive"), true)});
}

// The tests are not exclusive: an "Actor_BOP" gets both a cylinder as a child and a skeleton of
// its own. Children are named after the object, so "ball" gets "ballPart".
void AddRelatives(Object& object, std::string_view type)
{
    const std::string child = object.Name() + "Part";
    // Equip has already made the volume a sphere from the table, and the later Set replaces that
    // shape.
    if (type == "VPhysics" || type == "Projectile_BOP")
        Equip(object.Add(child), "Volume").Set("vType", GVolumeShape::Box);
    if (type == "VPhysSpring" || type == "Actor_BOP")
        Equip(object.Add(child), "Volume").Set("vType", GVolumeShape::Cylinder);
    if (type == "Destructible")
        Equip(object.Add(child), "Volume");
    if (type == "Damage")
        Equip(object, "Projectile").On("dOnHit", {Do("APPLY_DAMAGE", 0, 100)});
    if (type == "RagDoll" || type == "Actor_BOP")
        Equip(object, "Skeletal");
    if (type == "SelectableGroup") {
        Equip(object.Add(child).At(300, 200).Quad(0, 0, 40, 40), "SelectableItem");
        object.Add(child + "2").With("SelectableItem");
    }
}

}  // namespace

// Types that have their own builder call are handled first and return at once. The others are
// looked up in the table, and one that is not found there is added without values. Calling this
// again on the same object adds to what it has, which AddRelatives relies on.
Object& Equip(Object& object, std::string_view type)
{
    if (type == "Transform")
        return object.At(1, 0, 1).Offset({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1});
    if (type == "2DTransform")
        return object.At(300, 200).Offset2D({1, 0, 0, 0, 1, 0, 5, 5, 1});
    if (type == "QuadShape")
        return object.At(300, 200).Quad(0, 0, 40, 40, {{"shptex", "small"}});
    if (type == "Line")
        return object.At(300, 200).Quad(0, 0, 40, 40).With("Line");
    if (type == "Text")
        return object.At(300, 200).Quad(0, 0, 90, 60).Text("small", "small");
    if (type == "Table")
        return object.At(300, 200).Table({{40, "place"}, {70, "name"}}, {{"dbtbl", "small"}});
    if (type == "AnimTagSet")
        return object.AnimationTags("small", {{"walk", {{1, "shared"}, {3, "shared", 4}}}});

    // The pointer-to-member projection compares `type` with each kit's type, in table order.
    const auto kit = std::ranges::find(Kits(), type, &Kit::type);
    if (kit == Kits().end())
        return object.With(type);
    if (kit->place == Place::World)
        object.At(0.5f, 0, 0.5f);
    if (kit->place == Place::Screen)
        object.At(300, 200);
    object.With(type, kit->values);
    // An empty block means that the type has none, so no block is written for it.
    if (!kit->block.empty())
        object.CustomBlock(type, kit->block);
    return object;
}

Object& AddWorking(Scene& scene, Object& parent, std::string_view type, std::string_view name)
{
    // A rhythm game ignores `parent` and `name`, so callers must take the name from the object
    // that is returned.
    if (type.starts_with("RhythmGame"))
        return AddSong(scene, type == "RhythmGameMulti_BOP");
    Object& object = Equip(parent.Add(name), type);
    AddRelatives(object, type);
    return object;
}

Scene Surroundings(const Code& shared)
{
    Scene scene("World_small");
    Equip(scene.Add("floor"), "CollisionMesh");
    scene.Add("camera").At(0, 0, 32).With("Camera");
    Equip(scene.Add("path"), "PathSpline");
    Equip(scene.Add("sparks"), "ParticleSystem");
    Equip(scene.Add("sparks2D"), "ParticleSystem2D");
    // "ball" goes through AddWorking because it needs the child volume, which Equip alone would
    // not add. Its "count" is the variable that the second track of "motion" drives.
    AddWorking(scene, scene, "Destructible", "ball").Var("count", 1);
    Equip(scene.Add("figure"), "Skeletal")
        .With("Mesh", {{"mesh0", "skinned"}})
        .On("onLoad", {Do("CHANGE_OBJ_ANIM", kMe, "walk", 0.0f, 0, 1)});
    // The inventor's spawning calls count up from this 0 and stop at their limit.
    scene.Add("census").Var("spawned", 0);
    scene.Script("shared", shared);
    // The first track belongs to whichever object plays the sequence, the second to "ball" whoever
    // plays it.
    scene.Sequence("motion", {Track(My("tx"), {{0, 0.0f}, {3, 2.0f}, {6, 0.0f, kHold}, {9, 1.0f}}).Cubic(),
                              Track(Of("ball", "count"), {{0, 0}, {5, 9}})});
    return scene;
}

}  // namespace fuzz
