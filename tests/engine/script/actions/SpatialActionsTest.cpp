/*
 * Asks script conditions and runs teleports on small scenes, then checks the answers and the
 * resulting matrices. The cases cover a target at another height, a target with no position, and
 * children of a turned parent.
 */
#include "engine/core/transform/GTransform.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/TestGame.h"

namespace {

using namespace disc::scene;

TEST(SpatialActions, FacingIgnoresHeightAndHasATolerance)
{
    Scene global("G_Start");
    const Object& guard = global.Add("guard").At(0, 0, 0);
    const Object& ahead = global.Add("ahead").At(1, 5, 10);
    const Object& above = global.Add("above").At(0, 5, 0);
    const Object& nowhere = global.Add("nowhere");
    TestGame game;
    game.Load(global);
    game.Step();
    // Flattened, the way to "ahead" is (1, 0, 10), whose cosine with the guard's Z axis is 0.995.
    // The shortfall of 0.005 is within 0.01 but not within 0.001.
    EXPECT_TRUE(game.Run(global, Ask("IS_OBJECT_FACING", guard, ahead, 0.01f)));
    EXPECT_FALSE(game.Run(global, Ask("IS_OBJECT_FACING", guard, ahead, 0.001f)));
    // Both objects look along Z, so the guard is behind "ahead". The cosine is -0.995 and the
    // shortfall 1.995, just over 1.9.
    EXPECT_FALSE(game.Run(global, Ask("IS_OBJECT_FACING", ahead, guard, 1.9f)));
    EXPECT_FALSE(game.Run(global, Ask("IS_OBJECT_FACING", guard, above, 1.0f)));
    // A cosine can fall short by 2 at most, so 5.0 would accept any direction. The answer is still
    // no, because "nowhere" has no position.
    EXPECT_FALSE(game.Run(global, Ask("IS_OBJECT_FACING", guard, nowhere, 5.0f)));
    EXPECT_FALSE(game.Run(global, Ask("IS_OBJ_ZUZIRO", guard, nowhere)));
}

TEST(SpatialActions, ATeleportArrivesInTheParentsFrame)
{
    Scene scene("World_Test");
    Object& cart = scene.Add("cart").At(10, 0, 0).Set("ry", 90.0f);
    const Object& mark = scene.Add("mark").At(12, 0, 0);
    // With true the object also takes the mark's orientation, with false it keeps its own turn.
    // The last line has no other object to move and must do nothing.
    scene.Script("go", {Do("TELEPORT_OBJECT", cart.Add("turned").At(0, 0, 0), mark, true),
                        Do("TELEPORT_OBJECT", cart.Add("moved").At(0, 0, 0), mark, false),
                        Do("TELEPORT_OBJECT", kOther, mark, false)});
    TestScene game(scene);
    game.Step();
    game.Execute("go");

    const Matrix4 turned = GFn_Transform(game.Obj("turned")).GetOrientation_Final();
    EXPECT_THAT(turned.Position(), IsAt(12, 0, 0));
    EXPECT_THAT(turned.Axis(2), IsAt(0, 0, 1));

    // Its quarter turn in the world becomes a local one, on top of the cart's.
    const Matrix4 moved = GFn_Transform(game.Obj("moved")).GetOrientation_Final();
    EXPECT_THAT(moved.Position(), IsAt(12, 0, 0));
    EXPECT_THAT(moved.Axis(2), IsAt(0, 0, -1));
}

}  // namespace
