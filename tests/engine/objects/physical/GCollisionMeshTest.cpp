/*
 * Feeds collision mesh blocks to one mesh object and looks at the result through the shared
 * collision manager and the rooms of the scene manager. Most tests start from a block written byte
 * by byte, load it with the fixture's read helper, then cast a ray straight down and inspect the
 * distance, face, plane and source that the cast left in the fixture. Damaged blocks are made by
 * patching bytes of that same block, so its offsets matter to several tests. The later tests cover
 * which of several meshes serves as the world and how an editor adds room names.
 */
#include "engine/objects/physical/GCollisionMesh.h"

#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/scene/GSceneMan.h"
#include "platform/util/ByteReader.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestRooms.h"
#include "tests/support/engine/TestWorld.h"

namespace {

using disc::scene::Scene;

/// A floor at y = 2, behind a pass-through node. Its one face is of kind 2 and in the mesh's second room, "HALL".
disc::Bytes BlockByHand()
{
    // Numbers are big-endian, so a test changes a small field by patching its last byte: 227
    // belongs to the number at 224. The sections join without gaps: a 16-byte header, four nodes
    // of 32 bytes from 16, the face at 144, its vertices at 172, the plane at 208, the rooms from
    // 224 and one portal at 308. The block ends at 308 + 220 = 528.
    disc::ByteWriter out;
    out.U32(4).U32(1).U32(1).U32(3);
    // Node 0 leads on to node 1. Its 9s stand where node 1 has its plane and its first child;
    // neither 9 exists here, yet the block must be accepted.
    out.PadTo(16).U32(9).U32(0).U32(0).U32(9).U32(1).U32(2).U32(-1);
    out.PadTo(48).U32(0).U32(0).U32(0).U32(2).U32(3).U32(7);
    out.PadTo(112).U32(0).U32(0).U32(1).U32(-1).U32(-1).U32(1);
    out.PadTo(144).U32(0).U32(1).U32(2).U32(0).U16(1).U16(0xABCD).U32(2);
    out.PadTo(172).F32(0).F32(2).F32(0).F32(0).F32(2).F32(10).F32(10).F32(2).F32(0);
    out.PadTo(208).F32(0).F32(1).F32(0).F32(-2);
    out.PadTo(224).U32(1).U32(2).String("OUTSIDE").PadTo(264).String("HALL").PadTo(296).U32(77).U32(77).U32(1);
    out.PadTo(308 + 16).F32(5).F32(6).F32(7).PadTo(308 + 64).F32(1).F32(0).F32(0).F32(-5);
    out.PadTo(308 + 128).F32(0).F32(0).F32(1).F32(-7).String("HALL").PadTo(308 + 176).String("NOTSET");
    out.PadTo(308 + 208).U32(0xDEADBEEF).U32(0xDEADBEEF).U32(2);
    return out.Data();
}

class CollisionMesh : public testing::Test {
protected:
    /// Why the block is refused; empty if it is not.
    std::string Read(const disc::Bytes& block)
    {
        // The reader lives only for this call, so the mesh has to be activated and the leftover
        // bytes counted before returning. A refused block must also leave no source object behind,
        // even when an earlier block had loaded well.
        ByteReader in(block);
        mesh.HandleCustomTag({.readFrom = &in});
        mesh.Activate();
        EXPECT_TRUE(in.Ok() || !collision.GetSourceCollisionObject());
        left = in.Remaining();
        return in.Ok() ? "" : in.Error();
    }

    int32_t Drop(float x, float z)
    {
        ray = Ray::From({x, 12, z}, {0, -1, 0}, 50);
        return collision.RayCollided(ray, plane, &face, &source);
    }

    // Must come before the mesh, which is made from an object in this world. HALL is room 2 here
    // but room 1 in the block, so a test can tell a translated index from a raw one.
    TestWorld game{ArenaScenes({"OUTSIDE", "YARD", "HALL"})};
    GFn_CollisionMesh mesh{game.Add("floor", {GSetType::CollisionMesh})};
    ICollisionMan& collision = IMidLayer::connectToCollisionMan();

    size_t left = 0;
    Ray ray;
    Vector plane{};
    ICOL_FACE_INFO face;
    GObject* source = nullptr;
};

TEST_F(CollisionMesh, ReadsABlockLaidOutByHand)
{
    EXPECT_EQ(Drop(1, 1), 0);
    EXPECT_EQ(ray.resultDistance, 0);

    ASSERT_EQ(Read(BlockByHand()), "");
    EXPECT_EQ(left, 0u);
    ASSERT_EQ(Drop(1, 1), 1);
    // The ray starts at y = 12 and the floor is at y = 2, hence 10. Room 2 is HALL's index in the
    // world, not the block's 1.
    EXPECT_EQ(std::tuple(ray.resultDistance, face.room, face.kind, source), std::tuple(10, 2, 2, &mesh.Object()));
    EXPECT_EQ(plane, Vector(0, 1, 0, -2));

    // The point (5, 5) lies on the slanted side from (0, 10) to (10, 0). The hit still counts, but
    // it carries room 0 and kind 0 instead of the face's own values.
    ASSERT_EQ(Drop(5, 5), 1) << "through an edge";
    EXPECT_EQ(std::pair(int{face.room}, face.kind), std::pair(0, 0));

    ASSERT_EQ(gSceneMan.getRoomInfo("HALL")->portals.size(), 1u);
    const IPortal& portal = gSceneMan.getRoomInfo("HALL")->portals[0];
    EXPECT_THAT(portal.corners[1], IsAt(5, 6, 7));
    EXPECT_EQ(portal.plane, Vector(1, 0, 0, -5));
    EXPECT_EQ(portal.sides[3], Vector(0, 0, 1, -7));
    EXPECT_TRUE(portal.closed && !portal.target);

    // With the number at 224 set to zero, reading stops at byte 228 and 528 - 228 = 300 bytes
    // remain. Loading also clears the portal that the previous block gave HALL.
    disc::Bytes roomless = BlockByHand();
    roomless[227] = 0;
    ASSERT_EQ(Read(roomless), "");
    EXPECT_EQ(left, 300u);
    EXPECT_TRUE(gSceneMan.getRoomInfo("HALL")->portals.empty());
    ASSERT_EQ(Drop(1, 1), 1);
    EXPECT_EQ(face.room, -1);
}

TEST_F(CollisionMesh, RefusesADamagedBlock)
{
    // Each case spoils one index or count. Byte 63 turns a child of node 1 into the root and byte
    // 67 makes node 1 its own child, so both form loops; the others point one past the last node,
    // plane, face or vertex.
    const struct {
        size_t offset;
        uint8_t value;
        const char* reason;
    } cases[] = {
        {63, 0, "the collision tree is no tree, or too deep"},
        {67, 1, "the collision tree is no tree, or too deep"},
        {35, 4, "a collision node has a child that does not exist"},
        {51, 1, "a collision node has a plane that does not exist"},
        {123, 2, "a collision leaf has faces that do not exist"},
        {155, 3, "a collision face has a vertex that does not exist"},
    };
    for (const auto& c : cases) {
        disc::Bytes block = BlockByHand();
        block[c.offset] = c.value;
        EXPECT_EQ(Read(block), c.reason) << c.offset;
    }

    // Every proper prefix, the empty one included, must be refused. A flipped byte may still give
    // a readable block, so there the result is ignored and the casts merely have to return.
    const disc::Bytes sound = BlockByHand();
    for (size_t offset = 0; offset < sound.size(); ++offset) {
        EXPECT_NE(Read({sound.begin(), sound.begin() + offset}), "") << offset;
        for (const uint8_t flip : {0x01, 0x7F, 0xFF}) {
            disc::Bytes block = sound;
            block[offset] ^= flip;
            Read(block);
            Drop(1, 1);
            collision.SphereSweepCollided(1, ray, plane);
        }
    }
}

TEST_F(CollisionMesh, RefusesATreeTooDeepToWalk)
{
    constexpr int kNodes = 100'000;
    disc::ByteWriter out;
    out.U32(kNodes).U32(1).U32(1).U32(1);
    // Each node names its successor as a child, which makes a chain of 99,999 links. The counts
    // and sizes all agree, so the depth of the tree is what gets the block refused.
    for (int next = 1; next < kNodes; ++next)
        out.Zeros(12).U32(kNodes - 1).U32(next).U32(2).Zeros(8);
    EXPECT_EQ(Read(out.Zeros(32 + 28 + 12 + 16 + 4).Data()), "the collision tree is no tree, or too deep");
}

TEST_F(CollisionMesh, OneAtATimeIsTheWorld)
{
    Scene scene("World_ARENA");
    AddCollisionMesh(scene, FlatFloor().AddPortal({}, "YARD", "HALL"), "first");
    AddCollisionMesh(scene, FlatFloor().AddPortal({}, "HALL", "YARD"), "second", false);
    AddCollisionMesh(scene, {}, "hollow", false);
    game.Load(scene);

    // Applies all switches before a single step, then names the current source followed by those
    // rooms that have portals. The two meshes put their portal in different rooms, so a portal
    // left over from the other would show.
    const auto after = [&](std::initializer_list<std::pair<const char*, int32_t>> switches) {
        for (const auto& [name, on] : switches)
            game.Obj(name).SetAttrib("cmAct", on);
        game.Step();
        const GObject* world = collision.GetSourceCollisionObject();
        std::string state = world ? world->GetName() : "none";
        for (const char* room : {"YARD", "HALL"})
            state += gSceneMan.getRoomInfo(room)->portals.empty() ? "" : std::string(" ") + room;
        return state;
    };
    EXPECT_EQ(after({}), "first YARD");
    EXPECT_EQ(after({{"second", 1}}), "second HALL");
    EXPECT_EQ(game.Int("first", "cmAct"), 0);
    EXPECT_EQ(after({{"first", 1}, {"second", 0}}), "first YARD");
    // A mesh without geometry does not take over when switched on, nor does its removal below
    // disturb the current one.
    EXPECT_EQ(after({{"hollow", 1}}), "first YARD");

    for (int more = 0; more < 8; ++more)
        game.Add("spare", {GSetType::CollisionMesh});  // The pool moves.
    g_pWorldRoot->RemoveObject(&game.Obj("hollow"), GOrphans::Remove, GSlotLists::Release);
    EXPECT_EQ(after({}), "first YARD");
    EXPECT_EQ(Drop(1, 2), 1);
    EXPECT_EQ(face.room, -1);

    game.Obj("first").SetAttrib("cmAct", 0);
    g_pWorldRoot->RemoveObject(&game.Obj("first"), GOrphans::Remove, GSlotLists::Release);
    EXPECT_EQ(after({}), "none");
}

TEST_F(CollisionMesh, AnEditorNamesTheRoomsOfTheSelectedOne)
{
    Read(BlockByHand());
    const SFaceInfoKind& kind = collision.GetFaceInfoKinds()[0];
    EXPECT_STREQ(kind.name, "RoomName");
    EXPECT_EQ(kind.edit, SFaceInfoKind::Edit::Presets);
    const auto roomOf = [&](const std::string& name) {
        // The -5 is a marker: it survives when the text is not accepted.
        ICOL_FACE_INFO info{.room = -5};
        kind.callbacks.setText(info, name);
        return kind.callbacks.get(info);
    };
    EXPECT_EQ(roomOf("hall"), -5);

    mesh.Object().SetFlag(GObjectFlag::Selected, true);
    EXPECT_EQ(std::tuple(roomOf("hall"), roomOf(""), roomOf("a b")), std::tuple(1, -5, -5));
    // The block brings two rooms, so new names are appended from index 2. Case is ignored on
    // lookup, and names come back in capitals.
    for (int room = 2; room < 40; ++room)
        EXPECT_EQ(roomOf("cell_" + std::to_string(room)), room);
    EXPECT_EQ(Drop(1, 1), 1);
    EXPECT_EQ(face.room, 2) << "the world's table of rooms has followed";

    // Exactly fits "CELL_39" and its terminator.
    char text[8];
    kind.callbacks.getText({.room = 39}, std::span(text));
    EXPECT_STREQ(text, "CELL_39");
    kind.callbacks.getText({.room = 40}, std::span(text));
    EXPECT_STREQ(text, "");
    EXPECT_EQ(kind.callbacks.getPresetName(-1), nullptr);
    EXPECT_EQ(kind.callbacks.getColor({.room = 23}), Color(102, 204, 0));
    EXPECT_EQ(kind.callbacks.getColor({.room = -1}), Color::White);

    ICollisionMan editor;
    // Index 0 is already taken in a new manager, so fifteen additions succeed and the sixteenth
    // answers -1.
    for (int index = 1; index <= 16; ++index)
        EXPECT_EQ(editor.AddFaceInfo("Sound", {}), index < 16 ? index : -1);
}

}  // namespace
