/*
 * Advances a body's coordinates by one step: forces gather in the accelerations, integration turns
 * them into next positions, constraints correct those, and the clean-up makes them current. The
 * work on single constraints is done by the body itself.
 */
#include "engine/services/physics/IVPhysMan.h"

namespace {

/// Neighbours in the list tend to share a particle. Taking every sixth in turn spreads the corrections over the body.
constexpr int32_t kConstraintStride = 6;

}  // namespace

void IVPhysMan::ApplyEnvironmentalForces(IVPhysObject& body) const
{
    for (int32_t particle = 0; particle < body.m_particles.GetCount(); ++particle)
        body.ApplyAcceleration(particle, kGravity);
}

void IVPhysMan::ApplyContactForces(IVPhysObject& body) const
{
    body.ForEachConstraint([&body](SVPhysConstraint& constraint, int32_t) {
        if (constraint.feedbackScale > 0.0f) {
            const Vector3 force = constraint.previousContact * constraint.feedbackScale;
            if (constraint.kind == SVPhysConstraint::Kind::Stick)
                body.applyStickFeedback(constraint, force);
            else
                body.applyAnchorFeedback(constraint, force);
            // The order matters: the force above comes from the old value, and what has been
            // gathered since then waits for the next step.
            constraint.previousContact = std::exchange(constraint.contact, Vector3::ZERO);
        }
    });
}

void IVPhysMan::Integrate(IVPhysSet& set, float dt)
{
    m_timeStep = dt;
    m_timeStepSquared = dt * dt;
    for (SVPhysValue& value : set.m_values) {
        // Velocity is implied by current minus previous. Without acceleration, 1 and then 3 give
        // 1.99 * 3 - 0.99 * 1 = 4.98, a move of 1.98 instead of 2.
        value.next =
            value.acceleration * dt * dt + (2.0f - kDamping) * value.current - (1.0f - kDamping) * value.previous;
        value.acceleration = 0.0f;
    }
}

void IVPhysMan::ApplyConstraints(IVPhysObject& body) const
{
    // With 14 constraints the order is 0, 6, 12, 1, 7, 13, 2, 8 and so on, which reaches each
    // index once.
    for (int32_t first = 0; first < kConstraintStride; ++first) {
        for (int32_t index = first; index < body.m_constraints.GetCount(); index += kConstraintStride) {
            SVPhysConstraint* constraint = body.GetConstraintPtr(index);
            if (constraint && constraint->kind == SVPhysConstraint::Kind::Stick)
                body.applyStickConstraint(*constraint);
            else if (constraint)
                body.applyAnchorConstraint(*constraint);
        }
    }
}

void IVPhysMan::CleanUpPhysics(IVPhysObject& body) const
{
    for (SVPhysValue& value : body.m_values)
        value = {value.current, value.next, value.previous, value.acceleration};
}
