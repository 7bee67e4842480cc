#include "engine/objects/physical/GVPhysics.h"

#include "engine/core/transform/GTransform.h"
#include "engine/objects/physical/GVolume.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/collision/ICollisionMan.h"
#include "engine/services/physics/IVPhysMan.h"
#include "platform/util/math/Math3D.h"

#include <numbers>

namespace {

using Rig = GVPhysics::Rig;

constexpr float kOutOfPlace = 0.01f;
constexpr float kStillMotion = 0.07f;  // in one frame
constexpr int32_t kFramesToSleep = 70;

// A corner's probe that hits outside these distances is taken to hit at 1.
constexpr float kNearestHit = 0.001f;
constexpr float kFarthestHit = 1000.0f;

// The particles of the rigs, in the order in which they are made. A corner is named by its signs in x, y and z.
constexpr int32_t kCentre = 0;
enum Arm { kPlusX = 1, kMinusX, kPlusY, kMinusY, kPlusZ, kMinusZ };
enum Corner { kPPP = 1, kPPM, kMPP, kMPM, kPMP, kPMM, kMMP, kMMM };

constexpr Vector3 kArms[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
constexpr Vector3 kCorners[] = {{1, 1, 1},  {1, 1, -1},  {-1, 1, 1},  {-1, 1, -1},
                                {1, -1, 1}, {1, -1, -1}, {-1, -1, 1}, {-1, -1, -1}};

struct Stick {
    int32_t a, b;
};

constexpr Stick kGimbalSticks[] = {
    {kPlusX, kPlusY},   {kPlusX, kMinusY},  {kPlusX, kPlusZ},   {kPlusX, kMinusZ},  {kMinusX, kPlusY},
    {kMinusX, kMinusY}, {kMinusX, kPlusZ},  {kMinusX, kMinusZ}, {kPlusY, kPlusZ},   {kPlusY, kMinusZ},
    {kMinusY, kPlusZ},  {kMinusY, kMinusZ}, {kPlusX, kMinusX},  {kPlusY, kMinusY},  {kPlusZ, kMinusZ},
    {kCentre, kPlusX},  {kCentre, kMinusX}, {kCentre, kPlusY},  {kCentre, kMinusY}, {kCentre, kPlusZ},
    {kCentre, kMinusZ},
};

/// Two opposite corners to the six others, the ring of those, and the centre to all.
constexpr Stick kBoxSticks[] = {
    {kPPP, kPPM},    {kPPP, kMPM},    {kPPP, kMPP},    {kPPP, kMMP},    {kPPP, kPMP},    {kPPP, kPMM},
    {kMMM, kPPM},    {kMMM, kMPM},    {kMMM, kMPP},    {kMMM, kMMP},    {kMMM, kPMP},    {kMMM, kPMM},
    {kPPM, kMPM},    {kMPM, kMPP},    {kMPP, kMMP},    {kMMP, kPMP},    {kPMP, kPMM},    {kPMM, kPPM},
    {kCentre, kMMP}, {kCentre, kMMM}, {kCentre, kPMP}, {kCentre, kPMM}, {kCentre, kMPP}, {kCentre, kMPM},
    {kCentre, kPPP}, {kCentre, kPPM},
};

void Join(IVPhysObject& body, std::span<const Stick> sticks)
{
    for (const auto [a, b] : sticks)
        body.CreateConstraint(a, b, IVPhysObject::kAsTheyStand);
}

void Halt(IVPhysObject& body)
{
    for (int32_t particle = 0; const auto position = body.GetParticlePosition(particle); ++particle)
        body.SetParticlePosition(particle, *position);
}

/// In the anchor's own frame.
Vector3 CornerOf(GObject& anchor, int32_t corner)
{
    Vector3 min{};
    Vector3 max{};
    GFn_Volume(anchor).getBoundingBox(min, max);

    Vector3 point = GFn_Transform(anchor).GetScale();
    for (const int axis : {0, 1, 2})
        point[axis] *= kCorners[corner - kPPP][axis] > 0.0f ? max[axis] : min[axis];
    return point;
}

bool CanShapeBox(GObject* object)
{
    return GFn_Volume(object) && GFn_Transform(object);
}

void GVPhysics_Register(GObject& object, GDataSet& set)
{
    GFn_VPhysics(object, set).Register();
}

void GVPhysics_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool flag)
{
    GFn_VPhysics(object, set).Update(dt, flag);
}

/// The body is seen only through its object.
bool GVPhysics_Render(GObject&, GDataSet&, IRenderingList&, const GFrustum&, int32_t, bool)
{
    return true;
}

int32_t GVPhysics_GetPriority()
{
    return GFn_VPhysics::GetPriority();
}

}  // namespace

const GDataSetCallbacks GVPhysics::m_callbacks = {
    .Register = GVPhysics_Register,
    .Update = GVPhysics_Update,
    .Render = GVPhysics_Render,
    .GetPriority = GVPhysics_GetPriority,
};

void GFn_VPhysics::Register()
{
    GVPhysics& physics = Data();
    physics.body.Init();
    Bind("phxpos", physics.acceleration.x);
    Bind("phypos", physics.acceleration.y);
    Bind("phzpos", physics.acceleration.z);
    physics.armLengthIndex = Bind("phscal", physics.armLength);
    Bind("phsitr", physics.iterations);
    Bind("phgmbl", physics.gimbal);
    Bind("phactv", physics.awake);
}

void GFn_VPhysics::Update(float dt, bool leaveObject)
{
    GVPhysics& physics = Data();
    if (!GFn_Transform(Object()))
        return;
    if (physics.gimbal && TakeChanged(physics.armLengthIndex) && physics.rig == Rig::Gimbal)
        SetArmLengths();

    if (MakeRig()) {
        const int32_t pin = FollowObject();
        if (physics.rig == Rig::Gimbal)
            PlaceArms();
        else
            PlaceCorners();

        if (physics.awake)
            Simulate(dt);
        if (physics.awake && !leaveObject)
            MoveObject();
        physics.body.RemoveConstraint(pin);
    }
    SleepOrWake();
}

// A switch of "phgmbl" builds the rig of the new kind at once. Kept, the other kind's particles would be read as this
// kind's: a box after a gimbal would read corners that the gimbal never made, and a gimbal after a box would take its
// axes from the box's corners and tip its object over on to a diagonal.
bool GFn_VPhysics::MakeRig() const
{
    const GVPhysics& physics = Data();
    if (physics.gimbal) {
        if (physics.rig != Rig::Gimbal)
            CreateGimbal();
        return true;
    }

    if (physics.rig == Rig::Box && CanShapeBox(physics.anchor))
        return true;
    for (GObject* child : Object().GetChildren()) {
        if (CanShapeBox(child)) {
            CreateBox(*child);
            return true;
        }
    }
    return false;
}

void GFn_VPhysics::CreateGimbal() const
{
    GVPhysics& physics = Data();
    const GFn_Transform transform(Object());
    physics.rig = Rig::Gimbal;
    physics.lastWorld = transform.GetOrientation(GSpace::World);
    for (const int axis : {0, 1, 2})
        physics.lastWorld.Axis(axis) *= transform.GetScale()[axis];

    physics.body.Init();
    physics.body.CreateParticle(transform.GetWorldPos());
    for (const Vector3& arm : kArms)
        physics.body.CreateParticle(transform.GetWorldPos() + arm * physics.armLength);
    Join(physics.body, kGimbalSticks);
}

// The particles start where the box stands: made anywhere else, they would take the way there for a velocity.
void GFn_VPhysics::CreateBox(GObject& anchor) const
{
    GVPhysics& physics = Data();
    physics.rig = Rig::Box;
    physics.anchor = &anchor;
    physics.lastWorld = GFn_Transform(Object()).GetOrientation(GSpace::World);

    const Matrix4 pose = AnchorPose();
    physics.body.Init();
    physics.body.CreateParticle(pose.Position());
    for (int32_t corner = kPPP; corner <= kMMM; ++corner)
        physics.body.CreateParticle(pose.TransformPoint(CornerOf(anchor, corner)));
    Join(physics.body, kBoxSticks);
}

void GFn_VPhysics::SetArmLengths() const
{
    Data().body.ForEachConstraint([arm = Data().armLength](SVPhysConstraint& stick, int32_t) {
        if (stick.Touches(kCentre))
            stick.restLength = arm;
        else if (kArms[stick.a - kPlusX] == -kArms[stick.b - kPlusX])
            stick.restLength = 2.0f * arm;
        else
            stick.restLength = std::numbers::sqrt2_v<float> * arm;
    });
}

int32_t GFn_VPhysics::FollowObject() const
{
    GVPhysics& physics = Data();
    const GFn_Transform transform(Object());
    Vector3 centre = transform.GetOrientation(GSpace::Local).Position();
    if (physics.rig == Rig::Box) {
        const Vector3 offset = GFn_Transform(physics.anchor.Get()).GetOrientation(GSpace::Local).Position();
        centre += physics.awake ? transform.GetOrientation(GSpace::World).TransformDirection(offset) : offset;
    }

    if (!physics.awake) {
        physics.body.SetParticlePosition(kCentre, centre);
        Halt(physics.body);
    } else if ((centre - PositionOf(kCentre)).Length() > kOutOfPlace) {
        return physics.body.CreateConstraint(kCentre, centre);
    }
    return IVPhysObject::kNone;
}

// The sticks bring the other two arms along.
void GFn_VPhysics::PlaceArms() const
{
    GVPhysics& physics = Data();
    for (const Arm arm : {kPlusX, kPlusY, kMinusY, kPlusZ}) {
        const Vector3 direction = physics.lastWorld.TransformDirection(kArms[arm - kPlusX]).Normalized();
        const Vector3 place = physics.lastWorld.Position() + direction * physics.armLength;
        if ((place - PositionOf(arm)).Length() > kOutOfPlace)
            physics.body.SetParticleCurrPosition(arm, place);
    }
}

void GFn_VPhysics::PlaceCorners() const
{
    const Matrix4 pose = AnchorPose();
    for (int32_t corner = kPPP; corner <= kMMM; ++corner)
        Data().body.SetParticleCurrPosition(corner, pose.TransformPoint(CornerOf(*Data().anchor.Get(), corner)));
}

void GFn_VPhysics::Simulate(float dt) const
{
    GVPhysics& physics = Data();
    IVPhysMan& verlet = IMidLayer::connectToVPhysMan();
    verlet.ApplyEnvironmentalForces(physics.body);
    for (int32_t particle = physics.body.GetParticleCount() - 1; particle >= 0; --particle)
        physics.body.ApplyAcceleration(particle, physics.acceleration);

    verlet.Integrate(physics.body.GetPhysicsSetPtr(), dt);
    for (int32_t pass = 0; pass < std::min(physics.iterations, IVPhysMan::kMostPasses); ++pass) {
        verlet.ApplyConstraints(physics.body);
        if (physics.rig == Rig::Box)
            BoundingBoxCollisionConstraints();
    }
    verlet.CleanUpPhysics(physics.body);
}

// Each probe is twice as long as the way to its corner, so a face also draws in a corner that has come near it.
void GFn_VPhysics::BoundingBoxCollisionConstraints() const
{
    IVPhysObject& body = Data().body;
    const Vector3 centre = body.GetParticleNextPosition(kCentre).value_or(Vector3{});
    for (int32_t corner = kPPP; const auto position = body.GetParticleNextPosition(corner); ++corner) {
        const float reach = (*position - centre).Length();
        Ray probe = Ray::From(centre, (*position - centre).Normalized(), 2.0f * reach);
        Vector normal;
        if (!IMidLayer::connectToCollisionMan().RayCollided(probe, normal))
            continue;

        const float hit = probe.resultDistance;
        const float gap = (hit < kNearestHit || hit > kFarthestHit ? 1.0f : hit) - reach;
        if (const Vector3 onFace = *position + normal * Dot(probe.direction * gap, normal); Math3D::IsNumber(onFace))
            body.SetParticlePosition(corner, onFace);
    }
}

void GFn_VPhysics::MoveObject() const
{
    const auto direction = [this](int32_t from, int32_t to) {
        return (PositionOf(to) - PositionOf(from)).Normalized();
    };
    GFn_Transform transform(Object());

    if (Data().rig == Rig::Gimbal) {
        const Vector3 up = direction(kCentre, kPlusY);
        transform.SetOrientation(Math3D::PoseFromUpAt(up, direction(kCentre, kPlusZ), PositionOf(kCentre)));
    } else {
        // Forward is square to the up axis and to the bottom edge along x; the side is square to both.
        const Vector3 up = direction(kMMM, kMPM);
        const Vector3 at = Cross(direction(kMMP, kPMP), up).Normalized();
        const Vector3 side = Cross(up, at).Normalized();
        const Vector3 position = transform.GetWorldPos() + (PositionOf(kCentre) - AnchorPose().Position());
        transform.SetOrientation({{{side, 0.0f}, {up, 0.0f}, {at, 0.0f}, {position, 1.0f}}});
    }
}

void GFn_VPhysics::SleepOrWake() const
{
    GVPhysics& physics = Data();
    const Matrix4& world = GFn_Transform(Object()).GetOrientation(GSpace::World);
    const float motion = (world.Position() - physics.lastWorld.Position()).Length();
    physics.lastWorld = world;

    if (physics.awake && motion < kStillMotion) {
        physics.awake = ++physics.stillFrames <= kFramesToSleep;
    } else if (physics.awake || motion > kStillMotion) {
        physics.awake = true;
        physics.stillFrames = 0;
    }
}

// The anchor's own world matrix is a frame behind until its update, which comes after this one.
Matrix4 GFn_VPhysics::AnchorPose() const
{
    return GFn_Transform(Data().anchor.Get()).GetOrientation(GSpace::Local) *
           GFn_Transform(Object()).GetOrientation_Final();
}
