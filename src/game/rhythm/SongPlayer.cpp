#include "game/rhythm/SongPlayer.h"

#include "engine/core/GObject.h"
#include "platform/util/math/Math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Vector2 kQuadrants[kLaneCount] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};

// What has no lane appears half a second ahead, yet takes a whole second to arrive.
constexpr float kLanelessSpawnLead = 0.5f;
constexpr NoteLane kNoLane{.leadTime = 1.0f};

bool IsLane(int32_t track)
{
    return track >= 0 && track < kLaneCount;
}

/// Scripts may set any of the numbers, so the sum may not fit. It wraps.
int32_t Plus(int32_t value, int64_t amount)
{
    return static_cast<int32_t>(value + amount);
}

}  // namespace

void NoteLane::Measure(int32_t number, const Vector2& end)
{
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float angle = dx != 0.0f ? std::atan(std::abs(dy / dx)) : Math::HalfPi;
    length = std::sqrt(dx * dx + dy * dy);
    direction = {kQuadrants[number].x * std::cos(angle), kQuadrants[number].y * std::sin(angle)};
}

Vector2 NoteLane::PositionAt(float progress) const
{
    const float distance = progress * length;
    return {start.x + direction.x * distance, start.y + direction.y * distance};
}

void SongPlayer::Reset()
{
    clock = {};
    combo.hits = 0;
    combo.multiplier = 1;
}

std::optional<DueRecord> SongPlayer::StepChart(double now, bool stalled)
{
    // Once it runs, the clock is kept up for the notes that are still on their way.
    if (clock.HasStarted() || !stalled)
        clock.Tick(now);

    const ChartRecord* next = chart.Peek();
    if (stalled || !next)
        return std::nullopt;

    // Scenes rely on an event firing as soon as it is reached, whatever its time.
    if (next->IsEvent())
        return DueRecord{chart.Take()};

    const float spawnTime = next->time - (IsLane(next->lane) ? lanes[next->lane].leadTime : kLanelessSpawnLead);
    const double lateness = clock.Read(now) - spawnTime;
    if (lateness >= 0.0)
        return DueRecord{chart.Take(), spawnTime, static_cast<float>(lateness)};
    return std::nullopt;
}

const NoteLane& SongPlayer::GetLane(int32_t track) const
{
    return IsLane(track) ? lanes[track] : kNoLane;
}

bool SongPlayer::HasNotes() const
{
    return std::ranges::any_of(tracks, [](const Track& track) { return std::ranges::any_of(track, &GObjectRef::Get); });
}

void SongPlayer::AddPoints(int32_t points)
{
    score = Plus(score, int64_t{points} * combo.multiplier);
}

void SongPlayer::GainHealth()
{
    health = std::min(Plus(health, healthGain), maxHealth);
}

void SongPlayer::LoseHealth()
{
    health = Plus(health, -int64_t{healthLoss});
}
