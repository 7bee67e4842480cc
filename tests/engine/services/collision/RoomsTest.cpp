/*
 * Checks which rooms are drawn through portals, how portals attach to rooms, and which rooms a
 * shape counts as being in. A test first adds to the fixture's collision world and static scenes
 * and then calls Show, which writes and loads the scenes, adds the mesh and returns a picture.
 * Later changes go through live objects or gSceneMan, since Show has already used the rest.
 * Results are read from sampled pixels or from the room renderers of the active scene.
 */
#include "app/FirstScenes.h"
#include "engine/objects/physical/GCollisionMesh.h"
#include "engine/objects/view/GCamera.h"
#include "engine/objects/view/GLight.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/collision/IPortalMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "tests/support/engine/CardStage.h"
#include "tests/support/engine/TestRooms.h"
#include "tests/support/engine/TestWorld.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

enum Room { kOutside, kFront, kMiddle, kBack };

/// Faces +z.
disc::CollisionWorld::Opening Door(float left, float right, float halfHeight, float z)
{
    return {{{left, -halfHeight, z}, {right, -halfHeight, z}, {right, halfHeight, z}, {left, halfHeight, z}}};
}

/// Three rooms in a row, without walls to hide anything: the camera's, one from z = 16 to 4, and one behind that. Of
/// the plane z = 0, the first door shows x = -16 to 16 and the second x = 0 to 24.
class Rooms : public testing::Test {
protected:
    // The boxes are floors with their tops at y = -20, and a floor's name decides the room of what
    // is above it: z = 30 is in FRONT, z = 0 in BACK.
    Rooms()
    {
        world.AddBox({-99, -30, 16}, {99, -20, 99}, "FRONT").AddBox({-99, -30, -99}, {99, -20, 4}, "BACK");
        world.AddBox({-99, -30, 4}, {99, -20, 16}, "MIDDLE");
        world.AddDoorway(Door(-8, 8, 8, 16), "FRONT", "MIDDLE").AddDoorway(Door(0, 21, 10.5f, 4), "MIDDLE", "BACK");
        scenes[1].geoSets = {"cards"};
        scenes[1].rooms[kOutside].placements.clear();
        Place(scenes[1].rooms[kOutside], -24, 20);
    }

    // The reference holds until the next placement in the same room, because a growing vector
    // moves its elements.
    static disc::Placement& Place(disc::Room& room, float x, float y, int32_t card = 0)
    {
        return room.placements.emplace_back(disc::Placement{.geoIndex = card,
                                                            .matrix = Matrix4::Translation({x, y, 0}),
                                                            .bounds = {{x - 2, y - 2, 0}, {x + 2, y + 2, 0}},
                                                            .material = static_cast<int32_t>(GMaterial::NonLit)});
    }
    disc::Placement& Place(Room room, float x, float y, int32_t card = 0)
    {
        return Place(scenes[1].rooms[room], x, y, card);
    }

    host::Picture Show()
    {
        WriteWorld(stage.data, scenes, {});
        LoadFirstScenes();
        AddCollisionMesh(stage.scene, world);
        stage.Show();
        stage.Obj("camera").SetAttrib("ty", 0.001f);  // It was placed before there was a world.
        return stage.Shoot();
    }

    static bool Shows(const host::Picture& picture, float x, float y)
    {
        return !IsNearRgb(CardStage::At(picture, x, y), {0, 0, 0, 0});
    }

    CardStage stage;
    disc::CollisionWorld world;
    std::vector<disc::StaticScene> scenes = ArenaScenes({"OUTSIDE", "FRONT", "MIDDLE", "BACK"});
};

TEST_F(Rooms, OnlyWhatShowsThroughThePortalsIsDrawn)
{
    // Each row belongs to one room. The white cards are objects and get theirs from the floor
    // below them, which at z = 0 is that of BACK.
    for (const float x : {-24, -8, 8, 24}) {
        Place(kFront, x, 14, 0);
        Place(kMiddle, x, 7, 1);
        Place(kBack, x, 0, 2);
        stage.Card("white", x, -7, 0);
    }
    const auto row = [](const host::Picture& picture, float y) {
        std::string cards;
        for (const float x : {-24, -8, 8, 24})
            cards += Shows(picture, x, y) ? '#' : '.';
        return cards;
    };
    const auto rows = [&row](const host::Picture& picture) {
        return std::array{row(picture, 20), row(picture, 14), row(picture, 7), row(picture, 0), row(picture, -7)};
    };

    // MIDDLE shows from x = -16 to 16, which takes in -8 and 8. BACK has to show through both
    // doors, so its 0 to 24 is cut down to 0 to 16 and only 8 is left.
    EXPECT_THAT(rows(Show()), ElementsAre("#...", "####", ".##.", "..#.", "..#."));
    EXPECT_EQ(GFn_Camera(stage.Obj("camera")).Data().room, kFront);

    // An object takes its room along. This one ends up above the floor of the camera's room.
    stage.Obj("card0").SetAttrib("tx", -10.5f);
    // Seen from z = 32, a card at z = 18 is 14 away and enlarged by 32 / 14 on the plane z = 0:
    // (-10.5, -3) lands near (-24, -6.9), so the row's first sample still hits it.
    stage.Obj("card0").SetAttrib("ty", -3.0f);
    stage.Obj("card0").SetAttrib("tz", 18.0f);
    EXPECT_EQ(row(stage.Shoot(), -7), "#.#.");

    // BACK is reached through MIDDLE, so closing this one portal hides both.
    gSceneMan.getRoomInfo("FRONT")->portals[0].closed = true;
    EXPECT_THAT(rows(stage.Shoot()), ElementsAre("#...", "####", "....", "....", "#..."));

    // A camera that is in no room sees them all.
    stage.Obj("world").SetAttrib("cmAct", 0);
    // The mesh has to be out of use before the camera moves, because the move is what makes the
    // camera look for its room again.
    stage.Step();
    stage.Obj("camera").SetAttrib("ty", 0.0f);
    EXPECT_THAT(rows(stage.Shoot()), ElementsAre("#...", "####", "####", "####", "####"));
}

TEST_F(Rooms, WhatIsSeenThroughTwoPortalsOrStandsInTwoRoomsIsDrawnOnce)
{
    world.AddPortal(Door(-6, 9, 6, 16), "FRONT", "MIDDLE").AddPortal(Door(-9, 9, 9, 2), "BACK", "FRONT");
    // Turned by 30 degrees, the card reaches from z = 3.5 to 5.5 and so stands on both sides of
    // the doorway at z = 4.
    stage.Card("redGlass", 0, 0, 4.5f).Set("ry", 30.0f);
    const host::Picture picture = Show();
    // One half-transparent layer of red over black gives 128. A second would bring it to about
    // 191.
    EXPECT_TRUE(IsNearRgb(CardStage::At(picture, 0.5f, 0), {128, 0, 0, 0}, 3));

    const auto& renderers = gSceneMan.getActiveScene()->roomRenderers;
    EXPECT_EQ(renderers[kMiddle].frustumCount, 2);
    EXPECT_EQ(renderers[kMiddle].sets.GetCount(), 1);
    EXPECT_EQ(renderers[kBack].sets.GetCount(), 1);
}

// Of eight lists the usual camera takes the first, and seven windows the others.
TEST_F(Rooms, ACameraThatFindsNoListFreeStillEmptiesTheRooms)
{
    stage.Card("white", 0, 0, 20);
    for (int i = 1; i <= 8; ++i) {
        stage.scene.Add("window" + std::to_string(i))
            .At(0, 0, 32)
            .With("Camera", {{"cFov", 45.0f}, {"cRen", false}})
            .At(0, 0)
            .Set({{"2Dsx", 64.0f}, {"2Dsy", 40.0f}, {"2DPri", i}});
    }
    Show();
    const auto& front = gSceneMan.getActiveScene()->roomRenderers[kFront];
    EXPECT_EQ(front.sets.GetCount(), 1);

    for (int i = 1; i <= 7; ++i)
        stage.Obj("window" + std::to_string(i)).SetAttrib_Bool("cRen", true);
    stage.Shoot();
    // Eight cameras have drawn and there is still one set, not eight, as the rooms are emptied for
    // each camera.
    EXPECT_EQ(front.sets.GetCount(), 1);

    stage.Obj("window8").SetAttrib_Bool("cRen", true);
    stage.Shoot();
    // The ninth camera has the rooms emptied but does not fill them again. A count of 1 would be
    // what an earlier camera had left behind.
    EXPECT_EQ(front.sets.GetCount(), 0);
}

TEST_F(Rooms, ASceneModScrollsTheTextureOfItsPlacements)
{
    disc::Image halves(8, 8, Color::Red);
    for (int texel = 0; texel < 32; ++texel)
        halves.At(4 + texel % 4, texel / 4) = Color::Blue;
    stage.LoadModels({{"flag", {{disc::Mesh::Rectangle(4, 4), "halves"}}}}, {disc::EncodeTexture("halves", halves)});
    // Index 0 now means the flag, also for the card that the fixture put at (-24, 20). That one
    // has no modifier and shows the texture unscrolled.
    scenes[1].geoSets = {"models"};
    Place(kFront, 0, 0).modifierID = 7;
    stage.scene.Add("wind").Set("objID", 7).With("SceneMod", {{"uvX", 0.5f}});

    const host::Picture picture = Show();
    EXPECT_TRUE(IsNearRgb(CardStage::At(picture, -25, 20), {255, 0, 0, 0}));
    // Both samples are 1 to the left of a flag's centre, in the red half. A scroll by half the
    // texture's width brings blue there.
    EXPECT_TRUE(IsNearRgb(CardStage::At(picture, -1, 0), {0, 0, 255, 0}));
}

TEST_F(Rooms, ARoomIsSeenThroughAtMostEightPortals)
{
    // With the fixture's doorway this makes ten portals from FRONT into MIDDLE.
    for (int more = 0; more < 9; ++more)
        world.AddPortal(Door(-5, 5, 5, 16), "FRONT", "MIDDLE");
    Show();
    EXPECT_EQ(gSceneMan.getActiveScene()->roomRenderers[kMiddle].frustumCount, 8);
}

TEST_F(Rooms, TakeTheirPortalsInTheOrderOfAQuicksortWithTheFirstAsPivot)
{
    Show();
    const auto portal = [](const char* room, float mark) {
        IPortal made{};
        std::ranges::copy(std::string_view(room), made.roomName);
        std::ranges::copy(std::string_view(IPortal::kNotSet), made.targetName);
        made.corners[0].x = mark;
        return made;
    };
    // Pivot MIDDLE 1: FRONT 2 fills the first hole, MIDDLE 1 ends up last, and the rest are already in place.
    std::vector<IPortal> portals = {portal("MIDDLE", 1), portal("FRONT", 1), portal("MIDDLE", 2), portal("FRONT", 2)};
    ASSERT_TRUE(IMidLayer::connectToPortalMan().setPortal(portals));

    const auto marks = [](const char* room) {
        std::vector<float> found;
        for (const IPortal& each : gSceneMan.getRoomInfo(room)->portals)
            found.push_back(each.corners[0].x);
        return found;
    };
    // A stable sort by room name would leave 1 before 2 in both rooms.
    EXPECT_THAT(marks("FRONT"), ElementsAre(2, 1));
    EXPECT_THAT(marks("MIDDLE"), ElementsAre(2, 1));
    IMidLayer::connectToPortalMan().setPortal({});
}

TEST_F(Rooms, APointLightShinesOnlyWhileItsRoomIsInView)
{
    stage.scene.Add("lamp").At(0, 30, 15).Set({{"sx", 200.0f}}).With("Light");
    Show();
    const GDataSet& lamp = GFn_Light(stage.Obj("lamp")).DataSet();
    EXPECT_TRUE(lamp.drawn);

    stage.Obj("lamp").SetAttrib("sx", 2.0f);  // It is still in the camera's view, but not through the door.
    // Through the door, whose upper edge is at y = 8, the camera sees no higher than 8.5 at z =
    // 15. A lamp of size 2 at y = 13 stays above that.
    stage.Obj("lamp").SetAttrib("ty", 13.0f);
    stage.Play();
    EXPECT_FALSE(lamp.drawn);
}

TEST_F(Rooms, EachObjectThatSharesAMeshIsDrawnInItsOwnRoom)
{
    stage.Card("red", -8, 0, 0);
    // This one is in MIDDLE, while card0 is in a part of BACK that does not show. From 24 away,
    // (-8, 6) is enlarged by 32 / 24 and appears at about (-10.7, 8).
    stage.scene.Add("twin").At(-8, 0, 8).Sharing("Mesh", "card0").Set("ty", 6.0f);
    const host::Picture picture = Show();
    EXPECT_FALSE(Shows(picture, -8, 0));
    EXPECT_TRUE(Shows(picture, -10.7f, 8));
}

TEST_F(Rooms, APortalLeadsIntoAnotherSceneForAsLongAsThatIsLoaded)
{
    scenes.push_back({.name = "ANNEX", .geoSets = {"cards"}, .rooms = {{"OUTSIDE"}, {"A"}, {"SHED"}}});
    Place(scenes[2].rooms[2], -24, 0);
    world.AddPortal(Door(-15, -9, 3, 16), "FRONT", "ANNEX.SHED");
    EXPECT_FALSE(Shows(Show(), -24, 0));
    EXPECT_EQ(gSceneMan.getRoomID("ANNEX.SHED"), -1);

    ASSERT_TRUE(gSceneMan.loadScene(2, false));
    // The portal was set up while its target could not be found. Activating the mesh again sets it
    // up with the shed present.
    GFn_CollisionMesh(stage.Obj("world")).Activate();
    EXPECT_TRUE(Shows(stage.Shoot(), -24, 0));
    // A bare name is looked up in the active scene unless a scene is given. A scene within the
    // name outweighs the one given, so ARENA.BACK is found although 2 is passed.
    EXPECT_EQ(gSceneMan.getRoomID("SHED"), -1);
    EXPECT_EQ(gSceneMan.getRoomID("SHED", 2), 2);
    EXPECT_EQ(gSceneMan.getRoomID("ARENA.BACK", 2), kBack);

    gSceneMan.unloadScene(*gSceneMan.getLoadedScene(2));
    EXPECT_FALSE(Shows(stage.Shoot(), -24, 0));
}

TEST_F(Rooms, OfEveryLoadedSceneAreEmptiedForEachCamera)
{
    scenes.push_back({.name = "ANNEX", .geoSets = {"cards"}, .rooms = {{"OUTSIDE"}, {"A"}, {"SHED"}}});
    Show();
    ASSERT_TRUE(gSceneMan.loadScene(2, false));
    // The room is given below as a bare index, which is taken in the active scene, so the annex
    // must be active for 2 to mean the shed.
    ASSERT_TRUE(gSceneMan.setActiveScene("ANNEX"));
    GObject& lamp = TestWorld::Add("lamp", {GSetType::Transform});
    gSceneMan.addRenderSetToRoom(2, lamp, *lamp.GetDataSets().begin());
    ASSERT_TRUE(gSceneMan.setActiveScene("ARENA"));

    stage.Shoot();
    EXPECT_TRUE(gSceneMan.getLoadedScene(2)->roomRenderers[2].sets.IsEmpty())
        << "a portal into the shed would draw what stood there while the annex was active";
}

TEST_F(Rooms, AMeshThatGoesWhileAnotherSceneIsActiveTakesItsPortalsAlong)
{
    Show();
    gSceneMan.setActiveScene("GLOBAL");
    GReset(GScope::World);
    EXPECT_TRUE(gSceneMan.getRoomInfo("ARENA.MIDDLE")->portals.empty());
}

TEST_F(Rooms, AShapeIsInTheRoomBelowItAndInThoseThatItReachesThroughAPortal)
{
    // Neither NOTSET nor NOWHERE is a room of the scene. These portals lie right in the doorway,
    // so they would add to the results if they counted.
    world.AddPortal(Door(-8, 8, 8, 16), "MIDDLE", "NOTSET").AddPortal(Door(-8, 8, 8, 16), "FRONT", "NOTSET");
    world.AddPortal(Door(-8, 8, 8, 16), "FRONT", "NOWHERE").AddPortal(Door(-8, 8, 8, 16), "NOWHERE", "FRONT");
    world.AddBox({200, -30, 0}, {220, -20, 20}, "NOWHERE").AddBox({300, -30, 0}, {320, -20, 20});
    Show();

    // A shape reaches 2 to each side. At z = 17 it crosses the opening at z = 16; x = 9 is 1 past
    // the door's edge and still touches it, x = 11 is 3 past and does not. The floor is found from
    // y = 479, which is 499 above it, but not from 481, which is 501. The room below the shape
    // comes first in the result.
    const struct {
        Vector3 centre;
        std::vector<int32_t> rooms;
    } cases[] = {
        {{0, 0, 30}, {kFront}},
        {{0, 0, 17}, {kFront, kMiddle}},
        {{9, 0, 17}, {kFront, kMiddle}},
        {{11, 0, 17}, {kFront}},
        {{0, 11, 17}, {kFront}},
        {{5, 0, 3}, {kBack, kMiddle}},
        {{0, 479, 30}, {kFront}},
        {{0, 481, 30}, {}},
        {{150, 0, 0}, {}},
        {{210, 0, 5}, {}},
        {{310, 0, 5}, {}},
    };
    const ICollisionMan& collision = IMidLayer::connectToCollisionMan();
    int32_t rooms[4];
    for (const auto& c : cases) {
        const int32_t bySphere = collision.FindRooms_Sphere(c.centre, 2, rooms);
        EXPECT_THAT(std::vector(rooms, rooms + bySphere), ElementsAreArray(c.rooms)) << &c - cases;
        const int32_t byBox = collision.FindRooms_Box({-2, -2, -2}, {2, 2, 2}, Matrix4::Translation(c.centre), rooms);
        EXPECT_THAT(std::vector(rooms, rooms + byBox), ElementsAreArray(c.rooms)) << &c - cases;
    }
    // From z = 10 both openings, at 16 and 4, are 6 away and within the radius of 7, which makes
    // three rooms. The second call has space for two and stops there.
    EXPECT_EQ(collision.FindRooms_Sphere({4, 0, 10}, 7, rooms), 3);
    EXPECT_EQ(collision.FindRooms_Sphere({4, 0, 10}, 7, std::span(rooms, 2)), 2);
}

}  // namespace
