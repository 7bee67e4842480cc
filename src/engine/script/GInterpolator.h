#pragma once

#include "engine/core/GLifetime.h"
#include "engine/core/containers/CFixedList.h"

#include <cstdint>
#include <utility>

class GSceneRoot;
struct GAttribute;
struct Vector;

/// Moves values in memory, in a straight line, from where they are to an end value over a time.
///
/// A value is known by its address and its kind; starting on one that is under way restarts it from where it has got
/// to. It may be an attribute or any other field of a data-set record: the interpolation follows the record when it
/// moves, and stops when the record is freed or its object removed. A start that finds no room is dropped.
///
/// Durations are in seconds. With 0 the next step writes the end; a negative one moves away from it for ever.
class GInterpolator {
public:
    static constexpr int32_t kMaxInterpolations = 128;

    /// Whose an interpolation is.
    struct Owner {
        Owner(GSceneRoot& scope) : root(&scope) {}

        /// `attributeFlags`, if given, get the changed bit at every step, and say whether a float is an angle.
        Owner(GObject& owner, uint32_t* attributeFlags = nullptr);
        Owner() = default;

        GSceneRoot* root = nullptr;
        GObject* object = nullptr;
        uint32_t* flags = nullptr;
    };

    /// An angle is first wrapped, and heads for `end` - 360 if that is nearer.
    void Interpolate(float* target, float end, float duration, const Owner& owner);
    void Interpolate(int32_t* target, int32_t end, float duration, const Owner& owner);

    /// Colours go channel by channel, in whole steps of 1/255. `end` has red in its top byte.
    void Interpolate_Color(uint32_t* target, uint32_t end, float duration, const Owner& owner);
    void Interpolate_Color(Vector* target, uint32_t end, float duration, const Owner& owner);

    /// Whichever of the four suits the attribute, with `endBits` taken as its type. Other attributes are ignored.
    void Interpolate(GAttribute& attribute, int32_t endBits, float duration);

    // A value that is stopped keeps what it has reached.
    void StopInterpolation(const float* target) { Stop(Kind::Float, target); }
    void StopInterpolation(const int32_t* target) { Stop(Kind::Int, target); }
    void StopInterpolation_Color(const uint32_t* target) { Stop(Kind::Color, target); }
    void StopInterpolation_Color(const Vector* target) { Stop(Kind::VectorColor, target); }
    void StopInterpolation(GAttribute& attribute);

    /// Stops those of one object of the root; with no object, all of the root's; with no root, all.
    void StopInterpolations(const GSceneRoot* root, const GObject* object = nullptr);

    /// Stops those that write into memory that is about to be freed.
    void StopInterpolations(GMemoryRange range);

    /// Follows values and flags that have moved.
    void RebindInterpolations(const GRelocation& move);

    /// One step. With a `zone`, the interpolations of objects that are neither it nor below it stand still.
    void Update(float dt, const GObject* zone = nullptr);

    int32_t GetCount() const { return m_running.GetCount(); }

private:
    enum class Kind { Float, Int, Color, VectorColor };

    struct SInterpolation {
        /// False once it has reached its end.
        bool Advance(float dt);
        uint32_t Blended() const;
        uint32_t Read() const;
        void Write(uint32_t bits) const;

        Kind kind = Kind::Float;
        void* target = nullptr;
        uint32_t start = 0;  ///< The bits of a float, an integer or a packed colour, like `end`.
        uint32_t end = 0;
        float rate = 0.0f;  ///< Progress a second.
        Owner owner;
        float progress = 0.0f;
    };

    /// The address is null for an attribute that cannot be interpolated.
    static std::pair<Kind, void*> TargetOf(GAttribute& attribute);

    void Start(Kind kind, void* target, uint32_t end, float duration, const Owner& owner);
    void Stop(Kind kind, const void* target);
    SInterpolation* Find(Kind kind, const void* target);

    CFixedList_Static<SInterpolation, kMaxInterpolations> m_running;
};

extern GInterpolator g_interpolator;
