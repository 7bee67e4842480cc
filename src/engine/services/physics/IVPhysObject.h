#pragma once

#include "engine/services/physics/SteppedArray.h"
#include "platform/util/math/Vector.h"

#include <optional>

/// One coordinate of a particle, in three generations. Its velocity is the difference between two of them.
struct SVPhysValue {
    float previous;
    float current;
    float next;
    float acceleration;
};

/// All that the integrator needs of a body.
class IVPhysSet {
public:
    /// A value at rest. Its index, or -1 without memory.
    int32_t AddValue(float value, float acceleration) { return m_values.Append({value, value, value, acceleration}); }
    /// Frees the values.
    void Destroy() { m_values = {}; }

protected:
    friend class IVPhysMan;

    SteppedArray<SVPhysValue> m_values;
};

struct SVPhysParticle {
    int32_t values[3];  ///< Its x, y and z among the set's.
    float mass;
    bool active;
};

struct SVPhysConstraint {
    enum class Kind { Anchor = 0, Stick = 2 };

    bool Touches(int32_t particle) const { return a == particle || (kind == Kind::Stick && b == particle); }

    Kind kind = Kind::Anchor;
    int32_t a = -1;
    int32_t b = -1;           ///< A stick's other end.
    float restLength = 0.0f;  ///< Of a stick.
    Vector3 point{};          ///< Where an anchor holds its particle.

    float stiffness = 1.0f;    ///< How much of a stick's error one pass corrects.
    float breakLimit = -1.0f;  ///< If above 0, it breaks when the square of its correction is greater.

    // A contact force that is gathered in one step is fed back, scaled, in the next.
    Vector3 contact{};
    Vector3 previousContact{};
    float feedbackScale = 0.0f;

    bool active = true;
};

/// A body of point masses and the constraints between them, which IVPhysMan moves. It may lie in a record that moves.
///
/// A new particle or constraint takes the slot after the last one in use, and keeps that index. An operation on one
/// that does not exist does nothing, and answers false, null or kNone.
class IVPhysObject : public IVPhysSet {
public:
    static constexpr int32_t kNone = -1;

    /// As a rest length: the distance at which the two particles are now.
    static constexpr float kAsTheyStand = -1.0f;

    /// Empties it, and leaves room for 32 of everything.
    void Init();
    void Destroy() { *this = {}; }

    IVPhysSet& GetPhysicsSetPtr() { return *this; }

    int32_t CreateParticle(const Vector3& position, float mass = 1.0f);
    /// Its constraints go when they are next applied.
    void RemoveParticle(int32_t particle);
    int32_t GetParticleCount() const;

    std::optional<Vector3> GetParticlePosition(int32_t particle) const;
    /// With w = 1. False, leaving `position` as it was, for a particle that does not exist.
    bool GetParticlePosition(int32_t particle, Vector& position) const;
    /// Between IVPhysMan::Integrate and CleanUpPhysics.
    std::optional<Vector3> GetParticleNextPosition(int32_t particle) const;

    /// Leaves it at rest there.
    void SetParticlePosition(int32_t particle, const Vector3& position);
    /// The move counts towards its velocity.
    void SetParticleCurrPosition(int32_t particle, const Vector3& position);

    /// Takes the reciprocal of the mass. 0 gives a mass of 10000, which is heavy but not pinned; above 10000, none.
    bool SetParticleMass(int32_t particle, float inverseMass);

    /// Adds to what the next integration applies.
    bool ApplyAcceleration(int32_t particle, const Vector3& acceleration);

    /// A stick between two particles.
    int32_t CreateConstraint(int32_t a, int32_t b, float restLength);
    /// An anchor, unless the point is not a number.
    int32_t CreateConstraint(int32_t particle, const Vector3& point);
    /// An active constraint with the defaults, for the caller to fill; null, and `index` kNone, without memory.
    SVPhysConstraint* addConstraint(int32_t& index);
    void RemoveConstraint(int32_t constraint);
    int32_t GetConstraintCount() const;
    SVPhysConstraint* GetConstraintPtr(int32_t constraint) const;

    /// Calls `visit(constraint, index)` on each one in turn, which may remove it.
    template <class Visit>
    void ForEachConstraint(Visit visit)
    {
        for (int32_t index = 0; index < m_constraints.GetCount(); ++index) {
            if (SVPhysConstraint* constraint = GetConstraintPtr(index))
                visit(*constraint, index);
        }
    }

private:
    friend class IVPhysMan;

    using Generation = float SVPhysValue::*;

    SVPhysParticle* FindParticle(int32_t particle) const;
    Vector3 Read(const SVPhysParticle& particle, Generation generation) const;
    void Write(const SVPhysParticle& particle, Generation generation, const Vector3& vector);

    void applyStickConstraint(SVPhysConstraint& stick);
    void applyAnchorConstraint(SVPhysConstraint& anchor);
    /// Push a stick's ends apart, or an anchored particle away, by a contact force.
    void applyStickFeedback(SVPhysConstraint& stick, const Vector3& force);
    void applyAnchorFeedback(SVPhysConstraint& anchor, const Vector3& force);

    SteppedArray<SVPhysParticle> m_particles;
    SteppedArray<SVPhysConstraint> m_constraints;
};
