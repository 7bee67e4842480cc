/*
 * Simulates a four-cornered base pinned to the object, an apex joined to it by springy sticks, and
 * a chain of links that starts at the apex. The first child with a transform rides on the chain's
 * end. All particles are in world space, so a moved object has to have its anchors recomputed.
 * Each update fits the constraints to the new pose and attributes, puts the chain's end where the
 * child is, simulates, and then places the child from the result; the child is thus input before
 * the simulation and output after it.
 */
#include "engine/objects/physical/GVPhysSpring.h"

#include "engine/core/transform/GTransform.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/physics/IVPhysMan.h"
#include "platform/util/math/Math3D.h"

namespace {

constexpr int32_t kApex = 0;  // in the chain

// Corners 0 and 1 lie opposite each other, and so do 2 and 3. RecalcConstraints tells diagonals
// from sides by this.
constexpr Vector3 kBase[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
// Four sides and the two diagonals, {2, 3} and {0, 1}, which keep the square from folding.
constexpr int kBaseSticks[][2] = {{2, 0}, {2, 3}, {2, 1}, {0, 3}, {0, 1}, {3, 1}};
constexpr int kApexSticks[] = {2, 0, 3, 1};
// Neighbouring corners such as (0, 0, 1) and (1, 0, 0) are the square root of 2 apart.
constexpr float kBaseSide = 1.414f;  // for a radius of 1

bool TouchesAny(const SVPhysConstraint& constraint, std::span<const int32_t> particles)
{
    return std::ranges::any_of(particles, [&](int32_t particle) { return constraint.Touches(particle); });
}

// The comparison is exact, so the slightest movement counts as a new pose.
bool IsSamePose(const Matrix4& a, const Matrix4& b)
{
    return a.Axis(0) == b.Axis(0) && a.Axis(1) == b.Axis(1) && a.Axis(2) == b.Axis(2) && a.Position() == b.Position();
}

void GVPhysSpring_Register(GObject& object, GDataSet& set)
{
    GFn_VPhysSpring(object, set).Register();
}

void GVPhysSpring_Update(GObject& object, GDataSet& set, float dt, SEngineTime, bool)
{
    GFn_VPhysSpring(object, set).Update(dt);
}

/// The chain is seen only through the child that it carries.
bool GVPhysSpring_Render(GObject&, GDataSet&, IRenderingList&, const GFrustum&, int32_t, bool)
{
    return true;
}

int32_t GVPhysSpring_GetPriority()
{
    return GFn_VPhysSpring::GetPriority();
}

}  // namespace

const GDataSetCallbacks GVPhysSpring::m_callbacks = {
    .Register = GVPhysSpring_Register,
    .Update = GVPhysSpring_Update,
    .Render = GVPhysSpring_Render,
    .GetPriority = GVPhysSpring_GetPriority,
};

void GFn_VPhysSpring::Register()
{
    GVPhysSpring& spring = Data();
    // The attributes in shapeIndex are those whose change calls for new constraints. The others
    // keep an index of their own because they are handled differently.
    spring.shapeIndex[0] = Bind("vspsft", spring.stiffness);
    spring.shapeIndex[1] = Bind("vspbse", spring.baseRadius);
    spring.shapeIndex[2] = Bind("vsplng", spring.halfDepth);
    spring.shapeIndex[3] = Bind("vsdngl", spring.linkLength);
    spring.endWeightIndex = Bind("vsdngw", spring.endWeight);
    spring.dangleCountIndex = Bind("vsdngn", spring.dangleCount);
    Bind("vspdnr", spring.unused);
    spring.iterationsIndex = Bind("vspitr", spring.iterations);
    spring.shapeIndex[4] = Bind("vspact", spring.simulated);

    if (const GFn_Transform transform{Object()}) {
        // Construct places the particles by this pose, so it has to be known first.
        spring.lastWorld = transform.GetOrientation(GSpace::World);
        transform.Data().externallyDriven = true;
    }
    Construct();
}

void GFn_VPhysSpring::Update(float dt)
{
    GVPhysSpring& spring = Data();
    const GFn_Transform transform(Object());
    if (!transform)
        return;

    const Matrix4 world = transform.GetOrientation_Final();
    // TakeChanges stands first because it must run every time. After the pose test, a moving
    // object would skip it and leave its flags for a later update.
    if (TakeChanges() || !IsSamePose(world, spring.lastWorld))
        RecalcConstraints(world);
    spring.lastWorld = world;

    const GFn_Transform child = CarriedChild();
    // Whatever moved the child since the last update pulls the chain along.
    if (child)
        PositionDangle(child);
    if (spring.simulated)
        Simulate(dt);
    // This happens even with the simulation off, so the child still follows the chain's end.
    if (child)
        PositionChild(child);
}

void GFn_VPhysSpring::Construct() const
{
    GVPhysSpring& spring = Data();
    IVPhysObject& body = spring.body;
    body.Init();

    for (int corner = 0; corner < std::ssize(kBase); ++corner) {
        const Vector3 point = spring.lastWorld.TransformPoint(kBase[corner] * spring.baseRadius);
        spring.base[corner] = body.CreateParticle(point);
        // The anchor ties the corner to a point in the world, which RecalcConstraints moves along
        // with the object.
        body.CreateConstraint(spring.base[corner], point);
    }
    // kNone marks a link without a particle, and RebuildChain creates particles only for those.
    std::ranges::fill(spring.chain, IVPhysObject::kNone);
    // The apex starts below the base's centre on the object's Y axis: a halfDepth of 1.5 puts it
    // at -3.
    spring.chain[kApex] = body.CreateParticle(spring.lastWorld.TransformPoint({0, -2.0f * spring.halfDepth, 0}));

    for (const auto [from, to] : kBaseSticks)
        body.CreateConstraint(spring.base[from], spring.base[to], IVPhysObject::kAsTheyStand);
    for (const int corner : kApexSticks)
        body.CreateConstraint(spring.base[corner], spring.chain[kApex], IVPhysObject::kAsTheyStand);
    // This comes last, as the first link hangs from the apex.
    RebuildChain();
}

// Drops the chain's sticks and makes them anew for the present count. Links that stay keep their
// particles, and with them their positions.
void GFn_VPhysSpring::RebuildChain() const
{
    GVPhysSpring& spring = Data();
    IVPhysObject& body = spring.body;
    body.ForEachConstraint([&](const SVPhysConstraint& constraint, int32_t index) {
        // The span leaves out the apex, so the sticks from the base to it are not matched.
        if (TouchesAny(constraint, std::span(spring.chain).subspan(1)))
            body.RemoveConstraint(index);
    });

    // Goes outwards from the apex, since each link needs the one before it. With a count of 2,
    // links 1 and 2 are kept or made, and all further ones are removed and set back to kNone.
    for (int32_t link = 1; link <= GVPhysSpring::kMaxDangles; ++link) {
        int32_t& dangle = spring.chain[link];
        if (link > DangleCount()) {
            body.RemoveParticle(std::exchange(dangle, IVPhysObject::kNone));
            continue;
        }
        if (dangle == IVPhysObject::kNone)
            dangle = body.CreateParticle(PositionOfLink(link - 1) + Vector3::YAXIS * spring.linkLength);
        body.CreateConstraint(spring.chain[link - 1], dangle, spring.linkLength);
    }
}

void GFn_VPhysSpring::WeighChain() const
{
    GVPhysSpring& spring = Data();
    // The links before the last get 1 and the last gets the reciprocal of the end weight: 4 gives
    // 0.25. With no links, the last one is the apex itself.
    for (int32_t link = 1; link < DangleCount(); ++link)
        spring.body.SetParticleMass(spring.chain[link], 1.0f);
    spring.body.SetParticleMass(spring.chain[DangleCount()], 1.0f / spring.endWeight);
}

bool GFn_VPhysSpring::TakeChanges() const
{
    const GVPhysSpring& spring = Data();
    bool changed = false;
    // The |= takes every flag. A test that stopped at the first change would leave the rest to set
    // off further updates.
    for (const GAttributeIndex index : spring.shapeIndex)
        changed |= TakeChanged(index);
    // Taken only to clear it, as Simulate reads the number anew each time.
    TakeChanged(spring.iterationsIndex);

    if (TakeChanged(spring.endWeightIndex)) {
        WeighChain();
        changed = true;
    }
    // The rebuilt sticks already have the right length, so this alone asks for no recalculation.
    if (TakeChanged(spring.dangleCountIndex))
        RebuildChain();
    return changed;
}

void GFn_VPhysSpring::RecalcConstraints(const Matrix4& world) const
{
    GVPhysSpring& spring = Data();
    // Valid only for a particle of the base, as any other would index past the end of kBase.
    const auto cornerOf = [&spring](int32_t particle) {
        return kBase[std::ranges::find(spring.base, particle) - spring.base];
    };

    // The order of the tests matters. Sticks between base and apex are dealt with before the
    // base's own, so that cornerOf is given two corners there. The apex's stick to the first link
    // is kept out of that test and gets the link length further down.
    spring.body.ForEachConstraint([&](SVPhysConstraint& constraint, int32_t index) {
        if (constraint.kind == SVPhysConstraint::Kind::Anchor) {
            constraint.point = world.TransformPoint(cornerOf(constraint.a) * spring.baseRadius);
        } else if (constraint.Touches(spring.chain[kApex]) && !constraint.Touches(spring.chain[1])) {
            // Only the sticks between base and apex take the stiffness attribute.
            constraint.stiffness = spring.stiffness;
            constraint.restLength = 2.0f * spring.halfDepth;
        } else if (TouchesAny(constraint, spring.base)) {
            // Opposite corners are exact negatives of each other. A radius of 3 gives diagonals of
            // 6 and sides of 4.242.
            const bool isDiagonal = cornerOf(constraint.a) == -cornerOf(constraint.b);
            constraint.restLength = (isDiagonal ? 2.0f : kBaseSide) * spring.baseRadius;
        } else if (TouchesAny(constraint, std::span(spring.chain).subspan(1, DangleCount()))) {
            constraint.restLength = spring.linkLength;
        } else {
            spring.body.RemoveConstraint(index);
        }
    });
}

void GFn_VPhysSpring::Simulate(float dt) const
{
    IVPhysObject& body = Data().body;
    IVPhysMan& verlet = IMidLayer::connectToVPhysMan();
    verlet.ApplyEnvironmentalForces(body);
    verlet.Integrate(body.GetPhysicsSetPtr(), dt);
    // Satisfying one stick disturbs its neighbours, so repeated passes bring them all closer to
    // their lengths. The limit bounds the cost, and a count of 0 or less makes no pass.
    for (int32_t pass = 0; pass < std::min(Data().iterations, IVPhysMan::kMostPasses); ++pass)
        verlet.ApplyConstraints(body);
    verlet.CleanUpPhysics(body);
}

GFn_Transform GFn_VPhysSpring::CarriedChild() const
{
    // Further children with a transform are left where they are.
    for (GObject* child : Object().GetChildren()) {
        if (const GFn_Transform transform{child})
            return transform;
    }
    return {};
}

void GFn_VPhysSpring::PositionDangle(const GFn_Transform& child) const
{
    // With no links this is the apex, from which the child then hangs directly.
    Data().body.SetParticleCurrPosition(Data().chain[DangleCount()], child.GetWorldPos());
}

void GFn_VPhysSpring::PositionChild(GFn_Transform child) const
{
    const GFn_Transform transform(Object());
    const Matrix4& local = transform.GetOrientation(GSpace::Local);
    const Vector3 end = PositionOfLink(DangleCount());
    const Vector3 above = DangleCount() > 0 ? PositionOfLink(DangleCount() - 1) : local.Position();

    // The end goes through the object's space so that its scale can be applied axis by axis. A
    // scale of 1 changes nothing.
    Vector3 scaled = transform.getInverseTransform().TransformPoint(end);
    for (const int axis : {0, 1, 2})
        scaled[axis] *= transform.GetScale()[axis];
    // The child's up axis points from the chain's end to the link above, so it tilts with the last
    // link, while the object's Z axis settles its turn about that.
    child.SetOrientation(Math3D::PoseFromUpAt((above - end).Normalized(), local.Axis(2).Normalized(),
                                              transform.GetOrientation_Final().TransformPoint(scaled)));
}

int32_t GFn_VPhysSpring::DangleCount() const
{
    // The attribute can hold any number, but the result indexes the chain: -3 becomes 0, which is
    // the apex.
    return std::clamp(Data().dangleCount, 0, GVPhysSpring::kMaxDangles);
}

Vector3 GFn_VPhysSpring::PositionOfLink(int32_t link) const
{
    // A link without a particle gives the world's origin.
    return Data().body.GetParticlePosition(Data().chain[link]).value_or(Vector3{});
}
