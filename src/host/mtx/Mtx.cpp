/*
 * Builds and combines the console's matrices with GLM. Stored rows are copied in as columns, so
 * GLM works on transposes; results that are already transposes are copied straight back, while
 * matrices that GLM builds the usual way round go through Store, which turns them first. Matrix
 * arguments become GLM values before anything is written, which is why a result may overlay an
 * argument.
 */
#include "host/mtx/Mtx.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>

// GLM stores columns where the console stores rows, so the same sixteen floats are the transposed matrix.

namespace {

using Row = float[4];

glm::mat4 LoadTransposed(const Row* rows, int rowCount)
{
    // The identity supplies the implied fourth row (0, 0, 0, 1) when only three rows are copied
    // in.
    glm::mat4 m(1.0f);
    std::memcpy(glm::value_ptr(m), rows, rowCount * sizeof(Row));
    return m;
}

void StoreTransposed(Row* rows, int rowCount, const glm::mat4& m)
{
    std::memcpy(rows, glm::value_ptr(m), rowCount * sizeof(Row));
}

void Store(Mtx rows, const glm::mat4& m)
{
    StoreTransposed(rows, 3, glm::transpose(m));
}

glm::vec3 ToGlm(const Vec& v)
{
    return {v.x, v.y, v.z};
}

glm::quat ToGlm(const Quat& q)
{
    // The constructor takes w first, whereas Quat stores it last.
    return {q.w, q.x, q.y, q.z};
}

Quat FromGlm(const glm::quat& q)
{
    return {q.x, q.y, q.z, q.w};
}

glm::vec3 NormalizedOr(const glm::vec3& v, const glm::vec3& fallback)
{
    // The test is on the squared length, so a vector so short that its square underflows to 0 also
    // gets the fallback.
    return glm::dot(v, v) > 0.0f ? glm::normalize(v) : fallback;
}

bool IsInvertible(const glm::mat4& m)
{
    // Rejects a determinant that is zero, subnormal, infinite or NaN. A uniform scale of 1e-13
    // already counts as singular, its determinant being about 1e-39.
    return std::isnormal(glm::determinant(m));
}

/// The scale and offset that take the span from `low` to `high` onto -1 to 1.
struct UnitSpan {
    UnitSpan(float low, float high)
    {
        // From 0 to 640 the scale is 0.003125 and the offset -1, so 640 lands on 1. An empty span
        // gets 0 for both, which avoids the division and sends every value to 0.
        const float reciprocal = high == low ? 0.0f : 1.0f / (high - low);
        scale = 2.0f * reciprocal;
        offset = -(high + low) * reciprocal;
    }

    float scale;
    float offset;
};

}  // namespace

void PSMTXIdentity(Mtx m)
{
    Store(m, glm::mat4(1.0f));
}

void PSMTXTrans(Mtx m, float x, float y, float z)
{
    Store(m, glm::translate(glm::mat4(1.0f), {x, y, z}));
}

void PSMTXScale(Mtx m, float x, float y, float z)
{
    Store(m, glm::scale(glm::mat4(1.0f), {x, y, z}));
}

void PSMTXConcat(const Mtx a, const Mtx b, Mtx product)
{
    // Transposing a product reverses its factors, so b comes first here to give a * b in rows.
    StoreTransposed(product, 3, LoadTransposed(b, 3) * LoadTransposed(a, 3));
}

bool PSMTXInvXpose(const Mtx m, Mtx result)
{
    // Cutting down to 3 x 3 drops the translation. The inverse of this transpose is the wanted
    // matrix the usual way round, hence Store below.
    const glm::mat3 transposed(LoadTransposed(m, 3));
    if (!IsInvertible(glm::mat4(transposed)))
        return false;
    Store(result, glm::mat4(glm::inverse(transposed)));
    return true;
}

void PSMTX44Concat(const Mtx44 a, const Mtx44 b, Mtx44 product)
{
    StoreTransposed(product, 4, LoadTransposed(b, 4) * LoadTransposed(a, 4));
}

bool PSMTX44Inverse(const Mtx44 m, Mtx44 inverse)
{
    const glm::mat4 transposed = LoadTransposed(m, 4);
    if (!IsInvertible(transposed))
        return false;
    // The inverse of a transpose is the transpose of the inverse, so it can be copied back
    // unturned.
    StoreTransposed(inverse, 4, glm::inverse(transposed));
    return true;
}

void C_MTXLookAt(Mtx m, const Vec& eye, const Vec& up, const Vec& target)
{
    const glm::vec3 position = ToGlm(eye);
    // The view looks along -Z, so its +Z axis points from the target back to the eye.
    const glm::vec3 back = NormalizedOr(position - ToGlm(target), {0.0f, 0.0f, 1.0f});
    // The spare is chosen so that it is never parallel to `back`. Looking straight down with `up`
    // along +Y, `back` is (0, 1, 0) and the first cross product vanishes; the spare (0, 0, -1)
    // then gives (1, 0, 0) as `right`.
    const glm::vec3 spareUp = std::abs(back.z) < 0.9f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = NormalizedOr(glm::cross(ToGlm(up), back), glm::normalize(glm::cross(spareUp, back)));
    // The last element moves the eye to the origin.
    const auto row = [&](const glm::vec3& axis) { return glm::vec4(axis, -glm::dot(axis, position)); };
    StoreTransposed(m, 3, {row(right), row(glm::cross(back, right)), row(back), {}});
}

void C_MTXPerspective(Mtx44 m, float fovY, float aspect, float nearZ, float farZ)
{
    const float cotangent = 1.0f / std::tan(glm::radians(0.5f * fovY));
    const float depth = 1.0f / (farZ - nearZ);
    // With near 1 and far 11, the third row is (0, 0, -0.1, -1.1). At z = -1 it gives -1 over w =
    // 1, and at z = -11 it gives 0.
    StoreTransposed(m, 4,
                    {{cotangent / aspect, 0.0f, 0.0f, 0.0f},
                     {0.0f, cotangent, 0.0f, 0.0f},
                     {0.0f, 0.0f, -nearZ * depth, -farZ * nearZ * depth},
                     {0.0f, 0.0f, -1.0f, 0.0f}});
}

void C_MTXOrtho(Mtx44 m, float top, float bottom, float left, float right, float nearZ, float farZ)
{
    const UnitSpan x(left, right);
    const UnitSpan y(bottom, top);
    const float depth = 1.0f / (farZ - nearZ);
    StoreTransposed(m, 4,
                    {{x.scale, 0.0f, 0.0f, x.offset},
                     {0.0f, y.scale, 0.0f, y.offset},
                     {0.0f, 0.0f, -depth, -farZ * depth},
                     {0.0f, 0.0f, 0.0f, 1.0f}});
}

void C_MTXLightOrtho(Mtx m, float top, float bottom, float left, float right, float scaleS, float scaleT, float moveS,
                     float moveT)
{
    const UnitSpan x(left, right);
    const UnitSpan y(bottom, top);
    // The move is applied after the scale: 0.5 for both turns -1 to 1 into 0 to 1.
    StoreTransposed(m, 3,
                    {{x.scale * scaleS, 0.0f, 0.0f, x.offset * scaleS + moveS},
                     {0.0f, y.scale * scaleT, 0.0f, y.offset * scaleT + moveT},
                     {0.0f, 0.0f, 0.0f, 1.0f},
                     {}});
}

void C_MTXLightFrustum(Mtx m, float top, float bottom, float left, float right, float nearZ, float scaleS, float scaleT,
                       float moveS, float moveT)
{
    const UnitSpan x(left, right);
    const UnitSpan y(bottom, top);
    // Here q is -z, so the offset and move stand negated in the z column and come out unchanged
    // after the division by q.
    StoreTransposed(m, 3,
                    {{x.scale * nearZ * scaleS, 0.0f, -(x.offset * scaleS + moveS), 0.0f},
                     {0.0f, y.scale * nearZ * scaleT, -(y.offset * scaleT + moveT), 0.0f},
                     {0.0f, 0.0f, -1.0f, 0.0f},
                     {}});
}

void PSMTXQuat(Mtx m, const Quat& q)
{
    Store(m, glm::mat4_cast(glm::normalize(ToGlm(q))));
}

Quat PSQUATMultiply(const Quat& a, const Quat& b)
{
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Quat C_QUATRotAxisRad(const Vec& axis, float radians)
{
    // A zero axis stays zero and leaves only w, which PSMTXQuat turns into the identity.
    return FromGlm(glm::angleAxis(radians, NormalizedOr(ToGlm(axis), {})));
}

Quat C_QUATSlerp(const Quat& from, const Quat& to, float t)
{
    return FromGlm(glm::slerp(ToGlm(from), ToGlm(to), t));
}
