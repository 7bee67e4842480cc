#pragma once

#include "engine/services/physics/IVPhysObject.h"

/// Moves bodies by position Verlet integration. One step of a body is, in this order: the forces, Integrate,
/// ApplyConstraints as often as its stiffness calls for, and CleanUpPhysics.
class IVPhysMan {
public:
    static constexpr Vector3 kGravity{0.0f, -50.0f, 0.0f};
    static constexpr float kDamping = 0.01f;  ///< The share of its velocity that a particle loses in each step.

    /// Of ApplyConstraints in one step, whatever a scene asks for: any body is stiff by then, and the game must go on.
    static constexpr int32_t kMostPasses = 1000;

    void ApplyEnvironmentalForces(IVPhysObject& body) const;
    void ApplyContactForces(IVPhysObject& body) const;

    /// Works out the next positions, and uses up the accelerations. Keeps the step.
    void Integrate(IVPhysSet& set, float dt);

    /// Corrects the next positions, once for each constraint.
    void ApplyConstraints(IVPhysObject& body) const;

    /// The next positions become the current ones.
    void CleanUpPhysics(IVPhysObject& body) const;

    /// Of the last Integrate, in seconds; 0 before the first.
    float GetTimeStep() const { return m_timeStep; }
    float GetTimeStepSquared() const { return m_timeStepSquared; }

private:
    float m_timeStep = 0.0f;
    float m_timeStepSquared = 0.0f;
};
