/*
 * Renders small scenes of coloured cards and reads back pixels to tell which cameras draw, in what
 * order and through what projection; other tests read a matrix, a viewport or the blur instead.
 * Values set on the scene description must be in place before Show loads and draws it, while later
 * changes go to the live objects and appear with the next Shoot or Step. Cards meant for different
 * cameras stand 100 units apart, so the colour found at a pixel names the camera that drew it.
 */
#include "engine/objects/view/GCamera.h"

#include "engine/core/transform/GTransform.h"
#include "graphics/render/ZRRenderTarget.h"
#include "tests/support/MathMatchers.h"
#include "tests/support/engine/CardStage.h"

#include <cmath>

namespace {

using enum GCamera::eViewType;

constexpr auto At = CardStage::At;
constexpr GXColor kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// A camera like the usual one, at another x.
disc::scene::Object& CameraAt(CardStage& stage, const std::string& name, float x)
{
    return stage.scene.Add(name).At(x, 0, 32).With("Camera", {{"cFov", 45.0f}});
}

// The window is 64 by 40 pixels, so its centre lies 32 right of left and 20 below top. The tests
// pick their pixels from that.
disc::scene::Object& InWindow(disc::scene::Object& camera, float left, float top, int priority)
{
    return camera.At(left, top).Set({{"2Dsx", 64.0f}, {"2Dsy", 40.0f}, {"2DPri", priority}});
}

TEST(Camera, OfThoseThatFillTheScreenTheLastThatIsOnDraws)
{
    CardStage stage;
    stage.Card("red", 0, 0, 0);
    stage.Card("green", 100, 0, 0);
    stage.Card("blue", 200, 0, 0);
    CameraAt(stage, "second", 100);
    CameraAt(stage, "third", 200);
    EXPECT_TRUE(IsNearRgb(At(stage.Show(), 0, 0), kBlue));

    // One camera is turned off at a time, from the last to the first, by its own switch or by
    // making its object inactive. The one before it then shows, and with none left the screen is
    // black.
    stage.Obj("third").SetAttrib("cRen", 0);
    EXPECT_TRUE(IsNearRgb(At(stage.Shoot(), 0, 0), kGreen));
    stage.Obj("second").SetAttrib("objActv", 0);
    EXPECT_TRUE(IsNearRgb(At(stage.Shoot(), 0, 0), kRed));
    stage.Obj("camera").SetAttrib("cRen", 0);
    EXPECT_TRUE(IsNearRgb(At(stage.Shoot(), 0, 0), kBlack));
}

// The priorities 1, 0, 0 are sorted by moving the third camera into the place of the first.
TEST(Camera, SortingAWindowPastThemChangesWhichOneIsLast)
{
    CardStage stage;
    InWindow(stage.camera, 0, 0, 1);
    stage.Card("green", 100, 0, 0);
    stage.Card("blue", 200, 0, 0);
    CameraAt(stage, "second", 100);
    CameraAt(stage, "third", 200);
    // The exchange leaves the order third, second, first, so "second" is the last that fills the
    // screen. A sort that kept equal priorities in their order would leave "third" last and show
    // blue.
    EXPECT_TRUE(IsNearRgb(At(stage.Show(), 0, 0), kGreen));
}

TEST(Camera, WindowsDrawByPriorityAndOnlyEightOfThem)
{
    CardStage stage;
    // With the full-screen camera off, a pixel that no window draws stays black.
    stage.camera.Set("cRen", false);
    stage.Card("red", 0, 0, 0).Set({{"sx", 4.0f}, {"sy", 4.0f}});
    stage.Card("green", 100, 0, 0).Set({{"sx", 4.0f}, {"sy", 4.0f}});
    // "front" is added before "back" in the same place, so only its higher priority can put green
    // on top.
    InWindow(CameraAt(stage, "front", 100), 0, 484, 5);
    InWindow(CameraAt(stage, "back", 0), 0, 484, 2);
    // These take priorities 11 to 17 and stand side by side. With the two above that makes nine
    // windows, one more than are drawn, and window7 is the last in order.
    for (int i = 1; i <= 7; ++i)
        InWindow(CameraAt(stage, "window" + std::to_string(i), 0), 64.0f * i, 484, 10 + i);

    const host::Picture picture = stage.Show();
    // The window's centre is (32, 504). The square card ends between 7 and 9 pixels from it both
    // across and down, so the picture takes the window's proportions and is not stretched.
    EXPECT_TRUE(IsNearRgb(picture.At(32 + 7, 504 + 7), kGreen));
    EXPECT_TRUE(IsNearRgb(picture.At(32 + 9, 504), kBlack));
    EXPECT_TRUE(IsNearRgb(picture.At(32, 504 + 9), kBlack));
    EXPECT_TRUE(IsNearRgb(picture.At(6 * 64 + 32, 504), kRed));
    EXPECT_TRUE(IsNearRgb(picture.At(7 * 64 + 32, 504), kBlack));
}

TEST(Camera, AWindowThatSeesACardLeavesThePictureBehindIt)
{
    CardStage stage;
    stage.Card("red", 0, 0, 0);
    stage.Card("green", 100, 0, 0);
    // The window covers x 400 to 464 and y 300 to 340, which leaves out the middle of the screen
    // where red is read.
    InWindow(CameraAt(stage, "window", 100), 400, 300, 5);
    const host::Picture picture = stage.Show();
    EXPECT_TRUE(IsNearRgb(At(picture, 0, 0), kRed));
    EXPECT_TRUE(IsNearRgb(picture.At(400 + 32, 300 + 20), kGreen));
}

TEST(Camera, OneWithATextureDrawsFirstAndKeepsItWhenThePoolMoves)
{
    CardStage stage;
    stage.camera.Set("cBType", GCameraBuffer::Texture2);
    stage.Card("red", 0, 0, 0);
    // The texture's picture is 256 by 256, so its middle is at (128, 128) and not at the screen's
    // centre.
    EXPECT_TRUE(IsNearRgb(stage.Show().At(128, 128), kRed)) << "on this console it draws to the screen";

    // Adding cameras makes the pool move. These also fill the screen from the usual distance, so
    // they cover the small picture if it was drawn before them: (128, 128) turns black and the red
    // card shows at the screen's centre.
    for (int i = 0; i < 4; ++i)
        stage.Add("other", {GSetType::Transform, GSetType::Camera}).SetAttrib("tz", 32.0f);
    const host::Picture picture = stage.Shoot();
    EXPECT_TRUE(IsNearRgb(picture.At(128, 128), kBlack));
    EXPECT_TRUE(IsNearRgb(At(picture, 0, 0), kRed));

    const GFn_Camera camera(stage.Obj("camera"));
    EXPECT_EQ(camera.getViewportSize(), Vector2(256, 256));
    // The new type counts from the next step, and the viewport is then the whole virtual screen
    // again.
    stage.Obj("camera").SetAttrib("cBType", 3);
    stage.Step();
    EXPECT_EQ(camera.getViewportSize(), Vector2(640, 528));
}

TEST(Camera, AViewportIsScaledToTheDisplay)
{
    TestEngine engine;  // 480 lines for the virtual screen's 528
    IRenderTarget target;
    target.Create();
    target.SetViewport({10, 44, 320, 264});
    target.BeginFrame({});
    const _RenderTargetContext& context = *g_App->renderTarget->GetCurrentContext();
    // The factor is 480 / 528 = 10 / 11, which takes y from 44 to 40 and the height from 264 to
    // 240. The target itself keeps the unscaled viewport.
    EXPECT_FLOAT_EQ(context.y, 40);
    EXPECT_FLOAT_EQ(context.height, 240);
    EXPECT_FLOAT_EQ(target.GetViewport().height, 264);
}

TEST(Camera, AnOrthographicViewHasNoPerspectiveAndEndsAtTheFarPlane)
{
    CardStage stage;
    // The turn of 90 degrees would point the camera away from both cards if the front view did not
    // ignore it.
    stage.camera.Set({{"cView", Front}, {"cZoom", 0.1f}, {"cFarpl", 200.0f}, {"ry", 90.0f}});
    // The camera stands at z 32, so red is 182 away and within the far plane of 200, while green
    // is 202 away and cut off. Red's edges are at x 31 and y 22 whatever its depth; perspective
    // would draw it smaller and nearer to the middle.
    stage.Card("red", 29, 20, -150);
    stage.Card("green", 0, 0, -170);
    const host::Picture picture = stage.Show();
    EXPECT_TRUE(IsNearRgb(At(picture, 30.8f, 21.8f), kRed));
    EXPECT_TRUE(IsNearRgb(At(picture, 31.2f, 20), kBlack));
    EXPECT_TRUE(IsNearRgb(At(picture, 0, 0), kBlack));
}

TEST(Camera, OrthographicViewsFixItsAxesAndLeaveItsPlaceAndAngles)
{
    TestEngine engine;
    GObject& rig = engine.Add("rig", {GSetType::Transform});
    rig.SetAttrib("tx", 10.0f);
    GObject& camera = engine.Add("camera", {GSetType::Transform, GSetType::Camera}, &rig);
    camera.SetAttrib("tx", 1.0f);
    camera.SetAttrib("ry", 180.0f);

    // Each view is paired with the direction the camera's third axis must take, which points
    // backwards. View 0 comes last: its (0, 0, -1) is the camera's own turn of 180 degrees, still
    // there after the fixed views. The unlisted 9 acts like 3 and 4.
    const std::pair<int32_t, Vector3> backwards[] = {
        {1, {0, 0, 1}}, {2, {1, 0, 0}}, {3, {0, 1, 0}}, {4, {0, 1, 0}}, {9, {0, 1, 0}}, {0, {0, 0, -1}},
    };
    for (const auto& [view, back] : backwards) {
        camera.SetAttrib("cView", view);
        engine.Step(engine.kFrame, 3);
        const Matrix4& world = GFn_Transform(camera).GetOrientation(GSpace::World);
        EXPECT_THAT(world.Axis(2), IsAt(back.x, back.y, back.z)) << view;
        // The rig's 10 plus the camera's 1, in every view.
        EXPECT_THAT(world.Position(), IsAt(11, 0, 0)) << view;
    }
}

TEST(Camera, ASmoothingThatIsNotANumberLosesTheLookUntilItIsBelowTheLeast)
{
    CardStage stage;
    stage.Card("red", 0, 0, 0);
    stage.scene.Add("target").At(0, 0, 0);
    stage.camera.Set({{"cTarg", disc::scene::ObjectNamed("target")},
                      {"cFollow", 32.0f},
                      {"cType", disc::scene::Enum(3)},
                      {"cSmooth", std::nanf("")}});
    const auto pose = [&] { return GFn_Transform(stage.Obj("camera")).GetOrientation(GSpace::World); };
    stage.Show(3);
    EXPECT_TRUE(std::isnan(pose().Axis(2).x));

    // A proper number does not help yet, because the blend starts from the present look, which is
    // already NaN.
    stage.Obj("camera").SetAttrib("cSmooth", 0.5f);
    stage.Shoot();
    EXPECT_TRUE(std::isnan(pose().Axis(2).x)) << "it turns from where it looks";

    stage.Obj("camera").SetAttrib("cSmooth", 0.0f);
    stage.Shoot();
    const Vector3 back = pose().Position();
    // Below the least smoothing the look is taken straight from the target. That stands at the
    // origin, so the backward axis is the camera's position divided by its length.
    EXPECT_THAT(pose().Axis(2), IsAt(back.x / back.Length(), 0, back.z / back.Length()));
}

TEST(Camera, BlurFollowsItsMotionAndSurvivesAFrameWithoutTime)
{
    TestEngine engine;
    GObject& object = engine.Add("camera", {GSetType::Transform, GSetType::Camera});
    object.SetAttrib("cMBlur", 0.5f);
    object.SetAttrib("ty", 50.0f);
    GFn_Camera camera(object);
    engine.Step(0.025f);
    // The first step has no earlier place to compare with, so the 50 units in y do not count as
    // motion.
    EXPECT_EQ(camera.Data().effects.motionBlur, Vector3::ZERO);

    // 1000 units a second, and half of the way there in one frame.
    object.SetAttrib("tx", 25.0f);
    engine.Step(0.025f);
    // No time passes here, so no speed can be worked out, and the blur of the step before has to
    // stay as it was.
    camera.Update(0.0f, {});
    EXPECT_THAT(camera.Data().effects.motionBlur, IsAt(-0.1f, 0, 0));
}

}  // namespace
