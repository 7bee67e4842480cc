/*
 * Stores a body's particles and constraints and does the arithmetic that IVPhysMan asks for. A
 * particle holds only indexes into the shared array of values, and Read and Write gather or
 * scatter one generation of its three coordinates. Lookups treat a slot that is switched off like
 * one that does not exist. The constraint corrections work on the next positions, so they belong
 * between integration and clean-up, while the feedback adds to the accelerations and belongs
 * before integration.
 */
#include "engine/services/physics/IVPhysObject.h"

#include "platform/util/math/Math3D.h"

namespace {

using Kind = SVPhysConstraint::Kind;

constexpr float kGreatestMass = 10000.0f;
constexpr float kGreatestInverseMass = 10000.0f;
constexpr float kUnreadable = 4294967296.0f;  // a coordinate for which there was no memory

// The limit is compared with a squared length, so a limit of 4 breaks at a correction longer than
// 2. A limit of 0 or less never breaks.
bool Breaks(const SVPhysConstraint& constraint, const Vector3& correction)
{
    return constraint.breakLimit > 0.0f && correction.LengthSquared() > constraint.breakLimit;
}

}  // namespace

void IVPhysObject::Init()
{
    m_values.Init();
    m_particles.Init();
    m_constraints.Init();
}

int32_t IVPhysObject::CreateParticle(const Vector3& position, float mass)
{
    // If a value finds no memory its index is -1. The particle can still be made, but that
    // coordinate then reads as kUnreadable and writes to it are dropped.
    const auto add = [this](float value) { return AddValue(value, 0.0f); };
    return m_particles.Append({{add(position.x), add(position.y), add(position.z)}, mass, true});
}

void IVPhysObject::RemoveParticle(int32_t particle)
{
    if (SVPhysParticle* found = FindParticle(particle)) {
        // Other particles keep their indexes, because only slots at the end are given up. Of 0, 1
        // and 2, removing 1 leaves three slots in use. Removing 2 afterwards frees both, and the
        // next particle becomes 1.
        found->active = false;
        m_particles.Trim();
    }
}

int32_t IVPhysObject::GetParticleCount() const
{
    return static_cast<int32_t>(std::ranges::count(m_particles, true, &SVPhysParticle::active));
}

std::optional<Vector3> IVPhysObject::GetParticlePosition(int32_t particle) const
{
    const SVPhysParticle* found = FindParticle(particle);
    return found ? std::optional(Read(*found, &SVPhysValue::current)) : std::nullopt;
}

bool IVPhysObject::GetParticlePosition(int32_t particle, Vector& position) const
{
    const std::optional<Vector3> current = GetParticlePosition(particle);
    if (current)
        position = {*current, 1.0f};
    return current.has_value();
}

std::optional<Vector3> IVPhysObject::GetParticleNextPosition(int32_t particle) const
{
    const SVPhysParticle* found = FindParticle(particle);
    return found ? std::optional(Read(*found, &SVPhysValue::next)) : std::nullopt;
}

void IVPhysObject::SetParticlePosition(int32_t particle, const Vector3& position)
{
    if (const SVPhysParticle* found = FindParticle(particle)) {
        for (const Generation generation : {&SVPhysValue::previous, &SVPhysValue::current, &SVPhysValue::next})
            Write(*found, generation, position);
    }
}

void IVPhysObject::SetParticleCurrPosition(int32_t particle, const Vector3& position)
{
    // The previous position stays, so the difference acts as velocity: a value at rest at 1 that
    // is set to 2 integrates to about 2.99.
    if (const SVPhysParticle* found = FindParticle(particle))
        Write(*found, &SVPhysValue::current, position);
}

bool IVPhysObject::SetParticleMass(int32_t particle, float inverseMass)
{
    SVPhysParticle* found = FindParticle(particle);
    // 0.5 gives a mass of 2, and 20000 gives 0, which applyStickConstraint takes as an end that
    // yields completely. Testing for 0 first avoids the division.
    if (found)
        found->mass = inverseMass == 0.0f ? kGreatestMass : inverseMass > kGreatestInverseMass ? 0.0f : 1 / inverseMass;
    return found != nullptr;
}

bool IVPhysObject::ApplyAcceleration(int32_t particle, const Vector3& acceleration)
{
    const SVPhysParticle* found = FindParticle(particle);
    // Adding instead of replacing lets gravity and contact feedback in one step sum up. Integrate
    // sets the sum back to 0.
    if (found)
        Write(*found, &SVPhysValue::acceleration, Read(*found, &SVPhysValue::acceleration) + acceleration);
    return found != nullptr;
}

int32_t IVPhysObject::CreateConstraint(int32_t a, int32_t b, float restLength)
{
    if (!FindParticle(a) || !FindParticle(b))
        return kNone;
    // Any negative length means the present distance, not just kAsTheyStand. Both particles were
    // found above, so the optionals hold a value.
    if (restLength < 0.0f)
        restLength = (*GetParticlePosition(b) - *GetParticlePosition(a)).Length();
    return m_constraints.Append({.kind = Kind::Stick, .a = a, .b = b, .restLength = restLength});
}

int32_t IVPhysObject::CreateConstraint(int32_t particle, const Vector3& point)
{
    // A point that is no number is refused like a particle that does not exist. Answering 0 would name the first
    // constraint, which a caller that removes its anchor again would then remove instead.
    if (!FindParticle(particle) || !Math3D::IsNumber(point))
        return kNone;
    return m_constraints.Append({.kind = Kind::Anchor, .a = particle, .point = point});
}

SVPhysConstraint* IVPhysObject::addConstraint(int32_t& index)
{
    // A failed append gives -1, for which Find answers null. The pointer is good only until the
    // array next grows, since growing moves the records to new storage.
    index = m_constraints.Append({});
    return m_constraints.Find(index);
}

void IVPhysObject::RemoveConstraint(int32_t constraint)
{
    if (SVPhysConstraint* found = GetConstraintPtr(constraint)) {
        found->active = false;
        m_constraints.Trim();
    }
}

int32_t IVPhysObject::GetConstraintCount() const
{
    return static_cast<int32_t>(std::ranges::count(m_constraints, true, &SVPhysConstraint::active));
}

SVPhysConstraint* IVPhysObject::GetConstraintPtr(int32_t constraint) const
{
    SVPhysConstraint* found = m_constraints.Find(constraint);
    return found && found->active ? found : nullptr;
}

SVPhysParticle* IVPhysObject::FindParticle(int32_t particle) const
{
    SVPhysParticle* found = m_particles.Find(particle);
    return found && found->active ? found : nullptr;
}

Vector3 IVPhysObject::Read(const SVPhysParticle& particle, Generation generation) const
{
    const auto read = [&](int axis) {
        const SVPhysValue* value = m_values.Find(particle.values[axis]);
        return value ? value->*generation : kUnreadable;
    };
    return {read(0), read(1), read(2)};
}

void IVPhysObject::Write(const SVPhysParticle& particle, Generation generation, const Vector3& vector)
{
    for (const int axis : {0, 1, 2}) {
        if (SVPhysValue* value = m_values.Find(particle.values[axis]))
            value->*generation = vector[axis];
    }
}

// Moves both ends along the line between them towards the rest length. With a at 0, b at 4, a rest
// length of 2, masses 1 and 3 and full stiffness, the shares are 0.75 and 0.25 and k is 0.5. So a
// moves to 1.5 and b to 3.5, which are 2 apart.
void IVPhysObject::applyStickConstraint(SVPhysConstraint& stick)
{
    const SVPhysParticle* a = FindParticle(stick.a);
    const SVPhysParticle* b = FindParticle(stick.b);
    // This only flags the constraint. Its slot stays until RemoveConstraint trims the end, so a
    // loop over the indexes is not disturbed.
    stick.active = a && b;
    if (!stick.active)
        return;

    const Vector3 from = Read(*a, &SVPhysValue::next);
    const Vector3 to = Read(*b, &SVPhysValue::next);
    const Vector3 span = to - from;
    const float length = span.Length();
    const float stretch = length - stick.restLength;
    const auto halfCorrection = [&](float component) { return component * 0.5f * stretch / length; };
    // Serves only the break test: half of the whole error, whatever the stiffness and the masses.
    // Ends that coincide have no direction to be moved in, and the test for 0 keeps the division
    // from spoiling the positions.
    const Vector3 half = length == 0.0f
                             ? Vector3::ZERO
                             : Vector3(halfCorrection(span.x), halfCorrection(span.y), halfCorrection(span.z));
    stick.active = !Breaks(stick, half);
    if (!stick.active)
        return;

    // Each end gives way by its share of the inverse masses, so one without mass makes the whole move.
    const bool massless = a->mass == 0.0f || b->mass == 0.0f;
    // If just one end is massless the weights are 1 and 0; if both are, they are 1 and 1 and the
    // ends share the move equally. This also avoids dividing by a mass of 0.
    const float weightA = massless ? (a->mass == 0.0f ? 1.0f : 0.0f) : 1.0f / a->mass;
    const float weightB = massless ? (b->mass == 0.0f ? 1.0f : 0.0f) : 1.0f / b->mass;
    const float shareA = stick.stiffness * weightA / (weightA + weightB);
    const float shareB = stick.stiffness * weightB / (weightA + weightB);
    const float k = length == 0.0f ? 0.0f : stretch / length;
    Write(*a, &SVPhysValue::next, from + span * (shareA * k));
    Write(*b, &SVPhysValue::next, to - span * (shareB * k));
}

void IVPhysObject::applyAnchorConstraint(SVPhysConstraint& anchor)
{
    const SVPhysParticle* particle = FindParticle(anchor.a);
    // The particle is tested first because the break test reads its position. An anchor that holds
    // puts the particle exactly on its point, without regard to mass or stiffness.
    anchor.active = particle && !Breaks(anchor, anchor.point - Read(*particle, &SVPhysValue::next));
    if (anchor.active)
        Write(*particle, &SVPhysValue::next, anchor.point);
}

void IVPhysObject::applyStickFeedback(SVPhysConstraint& stick, const Vector3& force)
{
    stick.active = FindParticle(stick.a) && FindParticle(stick.b);
    if (!stick.active)
        return;
    // The ends get equal and opposite accelerations; their masses play no part here.
    ApplyAcceleration(stick.a, force);
    ApplyAcceleration(stick.b, -force);
}

void IVPhysObject::applyAnchorFeedback(SVPhysConstraint& anchor, const Vector3& force)
{
    anchor.active = FindParticle(anchor.a) != nullptr;
    if (anchor.active)
        ApplyAcceleration(anchor.a, force);
}
