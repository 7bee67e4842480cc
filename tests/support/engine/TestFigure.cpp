#include "tests/support/engine/TestFigure.h"

namespace figure {

// Makes a three-bone rig with simple animations, writes it to the disc as a library, and reads
// bone positions back from a loaded object.
disc::Rig MakeRig()
{
    disc::Rig rig;
    // The bones have to be added in the order of the Bone enum, since parents and animation keys
    // refer to them by those numbers.
    rig.AddBone("root", -1, {0, 0, 0});
    rig.AddBone("arm", kRoot, {0, 10, 0});
    rig.AddBone("hand", kArm, {10, 10, 0});
    // Position keys count from the rest pose: "lift" gives the hand (0, 10, 0), which puts it at
    // (10, 20, 0). One kStep is three frames, so "raise" turns the arm by 9 degrees in it.
    rig.animations = {
        {"rest", 30, {}},
        {"raise", 30, {{kArm, {.rotations = {{0, Quaternion::IDENTITY}, {30, disc::Turned(Vector3::ZAXIS, 90)}}}}}},
        {"reach", 30, {{kHand, {.positions = {{0, {0, 0, 0}}, {30, {30, 0, 0}}}}}}},
        {"lift", 30, {{kHand, {.positions = {{0, {0, 10, 0}}}}}}},
        {"walk", 30, {{kRoot, {.positions = {{0, {0, 0, 0}}, {30, {0, 3, 30}}}}}}},
    };
    return rig;
}

void WriteLibrary(const TestApp& app, const std::string& name, const disc::Rig& rig)
{
    app.data.Write("anims/" + name + ".bin", disc::WriteAnimationSet(rig));
}

disc::scene::Object& Add(disc::scene::Scene& scene, std::string_view name)
{
    return scene.Add(name).At(0, 0, 0).With("Skeletal", {{"animlib", "figure"}});
}

GFn_Skeletal Skeletal(std::string_view object)
{
    return GFn_Skeletal(TestScene::Obj(object));
}

Vector3 PositionOf(int32_t bone, std::string_view object)
{
    Matrix4 matrix = Matrix4::MZERO;
    Skeletal(object).GetSkeleton().GetBoneRest_M16(bone, matrix);
    return matrix.Position();
}

}  // namespace figure
