/*
 * Gives particles their random start values, ages them and builds their quads. NewLife draws the
 * size keys and the fade rate once, so each particle keeps its own through life. Age has to run
 * before Quad, since it works out the size, colour, angle and frame that Quad reads. A system's
 * particles share one style, and what differs between them lies in GParticleLife.
 */
#include "engine/objects/effects/GParticleStyle.h"

#include "engine/core/GRandom.h"

#include <cmath>

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kRotationUnit = 10.0f;  // degrees a second
constexpr float kRadiansPerDegree = 0.0174533f;

/// The value for a particle with that much life left.
template <class Value, class Key>
Value Between(const Key (&keys)[kParticleKeyCount], float midpoint, float life)
{
    const auto blend = [&](GParticleKey from, GParticleKey to, float t) -> Value {
        return keys[from] + (keys[to] - keys[from]) * t;
    };
    // With no share of the life before the middle key, a particle at full life would be blended by 0 / 0: it takes
    // the middle key instead of a size or colour that is not a number.
    const float lifeAtMiddle = 1.0f - midpoint;
    // With a midpoint of 0.25 the middle key falls at life 0.75. Life 0.8 is then (1 - 0.8) / 0.25
    // = 0.8 of the way from start to middle, and life 0.3 is (0.75 - 0.3) / 0.75 = 0.6 of the way
    // from middle to end.
    if (life >= lifeAtMiddle && midpoint != 0.0f)
        return blend(kStartKey, kMiddleKey, (1.0f - life) / midpoint);
    // A midpoint of 1 does not get here to divide by 0, as Age passes on no life of 0 or less.
    return blend(kMiddleKey, kEndKey, (lifeAtMiddle - life) / lifeAtMiddle);
}

void Turn(const GParticleStyle& style, GParticleLife& particle, float sidewaysSpeed, float dt)
{
    if (style.spinFromMotion) {
        particle.spin = sidewaysSpeed * style.rotation;
        particle.angle += particle.spin * dt;
    } else {
        // A rotation of 9 turns 90 degrees a second, so 0.1 seconds take an angle of 355 to 364,
        // which wraps to 4.
        particle.angle += (style.randomSpin ? particle.spin : style.rotation) * kRotationUnit * dt;
    }
    if (particle.angle >= kFullTurn)
        particle.angle -= kFullTurn;
    if (particle.angle < 0.0f)
        particle.angle += kFullTurn;
}

void Flip(const GParticleStyle& style, GParticleLife& particle, float dt)
{
    if (particle.frameTimer < style.frameTime) {
        // The frame changes on the update after the timer fills, and at most once in an update,
        // however long dt is.
        particle.frameTimer += dt;
        return;
    }
    particle.frameTimer = 0.0f;
    // Sheets are laid out for this: the frame whose number is the count is shown too.
    particle.frame += 1.0f;
    if (particle.frame > static_cast<float>(style.sheet.frameCount))
        particle.frame = 0.0f;
    if (style.randomFrames)
        particle.frame = static_cast<float>(GGetRandom(0, style.sheet.frameCount - 1));
}

}  // namespace

float GParticleRange::Draw() const
{
    return GGetRandomFloatFractionRanged(low, high);
}

void GParticleStyle::RepairSizes(float limit)
{
    for (GParticleRange& size : sizes) {
        if (size.high < size.low || size.high > limit)
            size.high = size.low;
    }
}

GParticleLife GParticleStyle::NewLife() const
{
    GParticleLife particle{.sizeKeys = {sizes[kStartKey].Draw(), sizes[kMiddleKey].Draw(), sizes[kEndKey].Draw()}};
    particle.spin = GGetRandomFloatFractionRanged(-rotation, rotation);
    // The default rates of 0.5 to 1 give lives of 2 seconds down to 1.
    particle.fadeRate = GGetRandomFloatFractionRanged(GetFadeLim_Low(), GetFadeLim_High());
    if (sheet.frameCount > 1)
        particle.frame = GGetRandomFloatFractionRanged(0.0f, static_cast<float>(sheet.frameCount));
    return particle;
}

bool GParticleStyle::Age(GParticleLife& particle, float sidewaysSpeed, float dt) const
{
    if (rotation != 0.0f)
        Turn(*this, particle, sidewaysSpeed, dt);
    if (sheet.frameCount > 1)
        Flip(*this, particle, dt);

    const float life = particle.life -= particle.fadeRate * dt;
    if (life <= 0.0f)
        return false;

    const Vector3 rgb = Between<Vector3>(colors, colorMidpoint, life) * (glow ? life : 1.0f);
    particle.color = ColorFromFloats(rgb.x, rgb.y, rgb.z, life);
    particle.size = Between<float>(particle.sizeKeys, sizeMidpoint, life);
    return true;
}

GEffectQuad GParticleStyle::Quad(const GParticleLife& particle, const Vector3& centre, const Vector3& right,
                                 const Vector3& up, const Vector3& normal) const
{
    const GEffectCell cell = sheet.CellOf(particle.frame);
    if (rotation == 0.0f)
        return cell.Quad(centre, right * particle.size, up * particle.size, particle.color);

    const float radians = particle.angle * kRadiansPerDegree;
    const float along = std::cos(radians) * particle.size;
    const float across = std::sin(radians) * particle.size;
    // Turns an axis that is at right angles to the normal: at 90 degrees `along` is 0, and the
    // axis becomes Cross(normal, axis) times the size.
    const auto turned = [&](const Vector3& axis) { return axis * along + Cross(normal, axis) * across; };
    return cell.Quad(centre, turned(right), turned(up), particle.color);
}
