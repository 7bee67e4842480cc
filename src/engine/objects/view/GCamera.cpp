/*
 * Brings a camera up to date for drawing: its direction, projection, frustum, room and motion
 * blur. The order in Update matters, because later steps read what earlier ones leave: Follow
 * moves the object before its world matrix is read, and the projection step gives the frustum its
 * shape before buildFrustum places the planes. An orthographic view imposes its own rotation in
 * each update, and a change back to perspective restores the one that the object's angles
 * describe.
 */
#include "engine/objects/view/GCamera.h"

#include "engine/core/transform/EulerAngles.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/core/transform/GTransform.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/scene/GOcttree.h"
#include "platform/util/math/Math.h"

#include <algorithm>
#include <cmath>

namespace {

using enum GCamera::eViewType;

constexpr uint16_t kRenderTextureSize = 256;

constexpr float kBlurPointDistance = 45.0f;  // behind the camera, so that turning blurs as well as moving
constexpr float kBlurPerSpeed = 0.0004f;
constexpr float kBlurResponse = 20.0f;  // per second

void GCamera_Register(GObject& object, GDataSet& set)
{
    GFn_Camera(object, set).Register();
}

void GCamera_Update(GObject& object, GDataSet& set, float dt, SEngineTime time, bool)
{
    GFn_Camera(object, set).Update(dt, time);
}

}  // namespace

const GDataSetCallbacks GCamera::m_callbacks = {
    .Register = GCamera_Register,
    .Update = GCamera_Update,
    .GetPriority = GFn_Camera::GetPriority,
};

void GFn_Camera::Register()
{
    GCamera& camera = Data();
    camera.target.Create();

    camera.polledIndex[0] = Bind("cFov", camera.fieldOfView);
    camera.polledIndex[1] = Bind("cFarpl", camera.farPlane);
    Bind("cZoom", camera.zoom);
    camera.polledIndex[2] = Bind("cRen", camera.renders);
    camera.viewIndex = Bind("cView", camera.view);
    Bind("cType", camera.motion);
    camera.bufferIndex = Bind("cBType", camera.buffer);
    Bind("skybox", camera.skybox);
    Bind("cTarg", camera.followed);
    Bind("cAim", camera.aim);
    Bind("cUseAim", camera.useAim);
    Bind("cLag", camera.lag);
    Bind("cFollow", camera.followDistance);
    Bind("cVAng", camera.verticalAngle);
    Bind("cHAng", camera.horizontalAngle);
    Bind("cyTol", camera.tolerance.y);
    Bind("cSmooth", camera.smoothing);
    Bind("cMBlur", camera.blurStrength);
    Bind("cExposr", camera.effects.exposure);
    Bind("cHDRadp", camera.effects.adaptation);
    Bind("cBright", camera.effects.brightness);
    Bind("cBShad", camera.effects.shadowDistance);
}

void GFn_Camera::Update(float dt, SEngineTime time)
{
    const GCamera& camera = Data();
    const GFn_Transform transform(Object());
    if (!transform)
        return;

    updateOrthoRotate();
    // The answers are dropped: the values are read in every update anyway, and this only takes the
    // marks away.
    for (const GAttributeIndex index : camera.polledIndex)
        TakeChanged(index);
    if (TakeChanged(camera.viewIndex))
        setViewType(camera.view);
    if (TakeChanged(camera.bufferIndex))
        ChooseBuffer();
    if (camera.motion == GCameraMotion::Spring || camera.motion == GCameraMotion::Fixed)
        Follow(dt);

    const Matrix4& world = transform.GetOrientation(GSpace::World);
    updateProjectionNFrustum();
    buildFrustum(world);
    FindRoom(time);
    UpdateMotionBlur(world, dt);
}

Vector2 GFn_Camera::getViewportSize() const
{
    if (const GFn_2DTransform window{Object()})
        return window.GetScale();
    if (const ITexture& texture = Data().target.GetRenderTexture(); texture.IsValid())
        return {static_cast<float>(texture.GetWidth()), static_cast<float>(texture.GetHeight())};
    return IRenderTarget::GetVirtualScreenCoords();
}

void GFn_Camera::setViewType(GCamera::eViewType view)
{
    if (view == Perspective)
        Turn(GFn_Transform(Object()).Data().angles);
    else
        updateOrthoRotate();
}

void GFn_Camera::updateOrthoRotate()
{
    switch (Data().view) {
    case Perspective:
        return;
    case Front:
        return Turn(Vector3::ZERO);
    case Side:
        return Turn({0.0f, 90.0f, 0.0f});
    default:
        return Turn({-90.0f, 0.0f, 0.0f});
    }
}

// "rx", "ry" and "rz" stay as they are, for the way back to a perspective view.
void GFn_Camera::Turn(const Vector3& degrees)
{
    GFn_Transform transform(Object());
    SetAxesFromAngles(transform.Data().local, degrees);
    // The axes were written straight into the local matrix, so the time is set by hand; FindRoom
    // goes by the time of the last change to see whether the camera has moved. The world matrix
    // comes last, as it depends on the new axes.
    transform.Data().timeLastChanged = Object().GetLastUpdateTime();
    transform._UpdateWorldOrientation(true, true);
}

void GFn_Camera::ChooseBuffer()
{
    GCamera& camera = Data();
    // Stays empty for any other buffer, and passing it on then replaces the render texture chosen
    // before.
    ITexture texture;
    if (camera.buffer == GCameraBuffer::Texture1 || camera.buffer == GCameraBuffer::Texture2) {
        const char* name = camera.buffer == GCameraBuffer::Texture1 ? "CAM_TEX1" : "CAM_TEX2";
        IMidLayer::connectToTextureMan().createRenderTexture(name, kRenderTextureSize, kRenderTextureSize, texture);
    }
    camera.target.SetRenderTexture(texture);
}

void GFn_Camera::updateProjectionNFrustum()
{
    GCamera& camera = Data();
    const GFn_2DTransform window(Object());
    const Vector2 size = window ? window.GetScale() : IRenderTarget::GetVirtualScreenCoords();

    if (camera.view == Perspective) {
        const float aspect = size.x / size.y;
        // The field of view is half the horizontal angle, and it is its tangent that is divided by
        // the aspect, not the angle itself. With 30 degrees and 16:9, 0.577 / 1.778 = 0.325, whose
        // arc tangent is about 18 degrees, so fovY is about 36.
        const float halfHeight = std::tan(camera.fieldOfView * Math::m_Deg2Rad) / aspect;
        const float fovY = 2.0f * std::atan(halfHeight) * Math::m_Rad2Deg;
        camera.target.SetProjectionMat(Matrix4::Perspective(fovY, aspect, GCamera::kNear, camera.farPlane));
        camera.frustum.initByAngleRatio(GCamera::kNear, camera.farPlane, camera.fieldOfView, aspect);
    } else {
        // A window of 800 by 600 with a zoom of 0.5 shows 400 by 300 units, from -150 to 150 in
        // height; a larger zoom shows more.
        const auto [width, height] = size * camera.zoom;
        camera.target.SetProjectionMat(
            Matrix4::Ortho(height / 2, -height / 2, -width / 2, width / 2, GCamera::kNear, camera.farPlane));
        camera.frustum.initByLength(GCamera::kNear, camera.farPlane, width, height);
    }
}

void GFn_Camera::buildFrustum(const Matrix4& world)
{
    GCamera& camera = Data();
    if (camera.view == Perspective)
        camera.frustum.buildFrustumPlanes(world);
    else
        camera.frustum.buildFrustumPlanes_Ortho(world);
}

void GFn_Camera::FindRoom(SEngineTime time)
{
    GCamera& camera = Data();
    const GFn_Transform transform(Object());
    // A camera that has not moved since the last lookup keeps its room.
    if (camera.roomTime && !(transform.GetTimeLastChanged() > *camera.roomTime))
        return;

    const ICollisionMan& collision = IMidLayer::connectToCollisionMan();
    const GOcttree* octree = collision.GetCurrentOcttree();
    if (octree && !octree->PointInTree(transform.GetWorldPos())) {
        // The time is not noted here, so the search is repeated in the next update even if the
        // camera stands still.
        camera.room = ICollisionMan::kNoRoom;
        return;
    }
    camera.room = collision.FindRoomBelow(transform.GetWorldPos());
    camera.roomTime = time;
}

void GFn_Camera::UpdateMotionBlur(const Matrix4& world, float dt)
{
    GCamera& camera = Data();
    // Turning by 0.1 radians on the spot moves this point by about 4.5 units.
    const Vector3 point = world.Position() + kBlurPointDistance * world.Axis(2);
    Vector3 velocity{};
    // The first update has no earlier point, and a dt of 0 cannot be divided by; the velocity then
    // stays 0.
    if (camera.lastBlurPoint && dt > 0.0f)
        velocity = (point - *camera.lastBlurPoint) * (1.0f / dt);
    camera.lastBlurPoint = point;

    // The share of the way to the wanted blur: a third at 60 frames a second, all of it from a dt
    // of 0.05 upwards. Without the cap a longer frame would overshoot.
    const float response = std::min(1.0f, kBlurResponse * dt);
    for (const int axis : {0, 1}) {
        // Movement along the view's Z axis adds nothing. At a strength of 1, 100 units a second
        // along the X axis give -0.04.
        const float wanted = kBlurPerSpeed * (camera.blurStrength * -Dot(velocity, world.Axis(axis)));
        camera.effects.motionBlur[axis] = Math::Lerp(camera.effects.motionBlur[axis], wanted, response);
    }
}
