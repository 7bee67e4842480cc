// The two modes in which a camera keeps behind an object by itself.

#include "engine/core/transform/GTransform.h"
#include "engine/objects/view/GCamera.h"
#include "platform/util/math/DampedSpring.h"
#include "platform/util/math/Math.h"
#include "platform/util/math/Math3D.h"

#include <cmath>

namespace {

constexpr float kHeadingRate = 30.0f * 0.3f;
constexpr float kLeastSmoothing = 0.001f;

/// The angle of a direction about Y, from X towards Z, with `turn` added before it gets its sign.
float Heading(const Vector3& direction, float turn)
{
    float cosine = direction.x;
    const float angle = std::acos(Math::Clamp(cosine, -1.0f, 1.0f)) + turn;
    return direction.z < 0.0f ? -angle : angle;
}

}  // namespace

/// The camera stays where it is unless what it follows, and what it aims at, have transforms.
void GFn_Camera::Follow(float dt)
{
    GCamera& camera = Data();
    const GFn_Transform followed(camera.followed.Get());
    const GFn_Transform aim(camera.aim.Get());
    if (!followed || (camera.useAim && !aim))
        return;
    const GFn_Transform carrier(followed.Object().GetParent(false));
    const Vector3 direction = (carrier ? carrier : followed).GetOrientation_Final().Axis(2);
    const Vector3 target = followed.GetOrientation_Final().Position();

    GFn_Transform transform(Object());
    Matrix4 pose = transform.GetOrientation(GSpace::World);
    const Vector3 wanted = camera.motion == GCameraMotion::Spring ? UpdateSpring(pose.Position(), target, direction, dt)
                                                                  : UpdateFixedMotion(target, direction, dt);
    pose.Position() = CheckTolerance(wanted, pose.Position());
    camera.lookPoint = camera.useAim ? aim.GetOrientation_Final().Position() : CheckTolerance(target, camera.lookPoint);

    Vector3 back = pose.Position() - camera.lookPoint;
    if (!(camera.smoothing < kLeastSmoothing))
        Math3D::VectorLerp(back, pose.Axis(2), back, 2.0f * dt * (1.1f - camera.smoothing));
    pose.Face(back, Vector3::YAXIS);
    transform.SetOrientation(pose);
}

/// The position lags behind.
Vector3 GFn_Camera::UpdateSpring(Vector3 position, const Vector3& target, const Vector3& direction, float dt)
{
    GCamera& camera = Data();
    const Vector3 place = PlaceAround(target, Heading(direction, Math::Pi));
    StepDampedSpring(position, camera.velocity, place, 2.0f * camera.lag, dt);
    return position;
}

/// The distance is kept at once; it is the heading that lags, the shorter way round.
Vector3 GFn_Camera::UpdateFixedMotion(const Vector3& target, const Vector3& direction, float dt)
{
    float& heading = Data().heading;
    const float wanted = Heading(direction, Math::NegPi);
    if (Math::Abs(heading) > Math::Pi)
        heading -= std::copysign(Math::TwoPi, heading);
    if (heading == 0.0f)
        heading = wanted;
    if (Math::Abs(heading - wanted) > Math::Pi)
        heading -= std::copysign(Math::TwoPi, heading);
    StepDampedSpring(heading, Data().headingVelocity, wanted, kHeadingRate, dt);
    return PlaceAround(target, heading);
}

Vector3 GFn_Camera::PlaceAround(const Vector3& target, float heading) const
{
    const GCamera& camera = Data();
    Vector3 offset;
    Math3D::SphericalToWorld(offset, camera.followDistance, camera.verticalAngle * Math::m_Deg2Rad,
                             heading + camera.horizontalAngle * Math::m_Deg2Rad);
    return target + offset;
}

/// Swallows as much of a movement as the dead zone allows, axis by axis.
Vector3 GFn_Camera::CheckTolerance(Vector3 value, const Vector3& old) const
{
    for (int axis = 0; axis < 3; ++axis) {
        const float tolerance = Data().tolerance[axis];
        const float back = old[axis] - value[axis];
        if (Math::Abs(back) <= tolerance)
            value[axis] = old[axis];
        else if (back > 0.0f)
            value[axis] += tolerance;
        else if (back < 0.0f)
            value[axis] -= tolerance;
    }
    return value;
}
