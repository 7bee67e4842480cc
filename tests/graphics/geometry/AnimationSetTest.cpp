/*
 * Writes animation sets to the disc data, loads them through g_App->animationMgr and checks the
 * decoded skeleton, tracks and keys. One file is laid out by hand and pins the binary layout,
 * while the others come from WriteAnimationSet. The remaining tests cover reference counts and
 * damaged files.
 */
#include "disc/formats/geometry/AnimationSetWriter.h"
#include "graphics/geometry/ZRAnimationMgr.h"
#include "platform/storage/Device.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/MathMatchers.h"

namespace {

AnimationSet* LoadSet(const TestApp& app, const char* name, const disc::Bytes& file)
{
    app.data.Write("anims/stage/set.bin", file);
    int32_t index = -1;
    g_App->animationMgr->LoadAnimationSet(kDiscDevice, name, "stage/set", &index);
    // The index starts at -1, for which FindSet finds nothing, so a load that never sets it yields
    // null.
    return g_App->animationMgr->FindSet(index);
}

disc::Bytes Waving()
{
    disc::Rig rig;
    const int body = rig.AddBone("body", -1, {0, 1, 0});
    const int arm = rig.AddBone("arm", body, {2, 3, 0});
    rig.animations = {
        {"wave", 30, {{arm, {.rotations = {{0, Quaternion::IDENTITY}, {30, disc::Turned({0, 0, 2}, 90)}}}}}}};
    return disc::WriteAnimationSet(rig);
}

TEST(AnimationSets, AFileLaidOutByHandDecodes)
{
    disc::ByteWriter file(std::endian::little);
    // Offsets count from their own field: 0x100 at 0x10 leads to 0x110, where the animations
    // start, and 0x50 at 0x20 of an animation leads to its end after 112 bytes.
    file.U32(2).PadTo(0x10).U32(0x100).U32(1).PadTo(0x20).U32(-1).FixedString("root", 12);
    for (int i = 0; i < 48; ++i)
        file.F32(static_cast<float>(i));
    file.PadTo(0x110);
    for (const char* name : {"", "bow"}) {
        file.FixedString(name, 32).U32(0x50).U32(1).U32(24).Zeros(4);
        file.U32(1).U32(2).Zeros(8);  // states two rotations, but has room for one
        file.F32(1).F32(2).F32(3).F32(9).U32(7).Zeros(12);
        file.U16(-4).U16(5).U16(6).U16(32767).U32(8).Zeros(4);
    }

    const TestApp app;
    const AnimationSet* set = LoadSet(app, "hand", file.Data());
    ASSERT_TRUE(set && set->GetSkeleton().size() == 1);
    const SBone& bone = set->GetSkeleton()[0];
    EXPECT_STREQ(bone.name, "root");
    EXPECT_EQ(bone.parent, -1);
    // The 48 floats are three matrices of 16. Row 3 of the first begins at 12, and the third
    // begins at 32.
    EXPECT_EQ(bone.rest[3], Vector(12, 13, 14, 15));
    EXPECT_EQ(bone.inverseBind[0], Vector(32, 33, 34, 35));

    int32_t index = 0;
    EXPECT_FALSE(set->GetAnimationByName("", &index) || set->GetAnimationByIndex(2));
    EXPECT_EQ(index, -1);
    const SAnimData* bow = set->GetAnimationByName("bow", &index);
    ASSERT_EQ(index, 1);
    EXPECT_EQ(bow->lastFrame, 24);

    const SAnimTrack& track = bow->tracks[0];
    EXPECT_THAT(track.positions[0].position, IsAt(1, 2, 3));
    EXPECT_EQ(track.positions[0].frame, 7);
    ASSERT_EQ(track.rotations.size(), 1u);
    EXPECT_THAT(track.rotations[0], testing::FieldsAre(-4, 5, 6, 32767, 8));
}

TEST(AnimationSets, AWrittenRigHasItsJointsAndATrackForEveryBone)
{
    const TestApp app;
    const AnimationSet* set = LoadSet(app, "rig", Waving());
    ASSERT_TRUE(set);
    // The rest position is relative to the parent: (2, 3, 0) - (0, 1, 0). The inverse bind undoes
    // the joint's position in the whole model.
    EXPECT_THAT(set->GetSkeleton()[1].rest.Position(), IsAt(2, 2, 0));
    EXPECT_THAT(set->GetSkeleton()[1].inverseBind.Position(), IsAt(-2, -3, 0));

    const SAnimData& wave = *set->GetAnimationByName("wave");
    EXPECT_THAT(wave.tracks[0].rotations[0], testing::FieldsAre(0, 0, 0, 32767, 0));
    // A quarter turn about z has the sine and cosine of 45 degrees as its z and w, and 0.70711 *
    // 32767 rounds to 23170.
    EXPECT_THAT(wave.tracks[1].rotations[1], testing::FieldsAre(0, 0, 23170, 23170, 30));
}

TEST(AnimationSets, OnlyTheLastReferenceDestroysASet)
{
    const TestApp app;
    ZRAnimationMgr& animations = *g_App->animationMgr;
    AnimationSet* used = LoadSet(app, "twin", Waving());
    AnimationSet* unclaimed = LoadSet(app, "twin", disc::WriteAnimationSet({}));
    ASSERT_TRUE(used && unclaimed);

    used->referenceCount = 2;
    // This set was given no references here, and unloading it does not remove it: it is found
    // below, once both references to the first are gone.
    animations.UnloadAnimationSet(unclaimed);
    animations.UnloadAnimationSet(used);
    EXPECT_EQ(animations.FindSet("twin"), used);

    animations.UnloadAnimationSet(used);
    EXPECT_EQ(animations.FindSet("twin"), unclaimed);
    EXPECT_FALSE(animations.FindSet(1) || animations.FindSet(-1));
}

TEST(AnimationSets, ADamagedFileIsRefused)
{
    // A bone takes 208 bytes: 16 for its parent and name, and 192 for 48 floats.
    constexpr size_t kSecondBone = 0x20 + 208, kAnimation = kSecondBone + 208;
    const TestApp app;
    const DamagedFile file{app, "anims/bad.bin", Waving(), [] {
                               const bool loaded = g_App->animationMgr->LoadAnimationSet(kDiscDevice, "bad", "bad");
                               // UnloadAll stands before loaded, so it runs after a refused load
                               // too and the next damaged file meets an empty manager.
                               return g_App->animationMgr->UnloadAll() && loaded;
                           }};
    file.ExpectRefused({
        {0x00, {2}, "cut short"},
        {0x10, {0, 0}, "overrun"},
        {0x17, {1}, "count"},
        {kSecondBone, {1}, "before its parent"},
        {kAnimation + 0x22, {1}, "outside"},
        {kAnimation + 0x24, {1}, "fewer tracks"},
        {kAnimation + 0x30, {0}, "lacks keys"},
        {kAnimation + 0x33, {1}, "count"},
    });
    file.ExpectTruncationsRefused(file.sound.size());
    file.ExpectCorruptionSurvived(0, 0x30);
    file.ExpectCorruptionSurvived(kAnimation, file.sound.size());
}

}  // namespace
