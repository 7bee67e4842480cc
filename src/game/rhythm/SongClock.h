#pragma once

/// The time within a song. It follows the platform's timer, whose readings it is given, but leaves out every gap of
/// more than half a second between two ticks: that is how a song gets over a pause without hearing of it.
class SongClock {
public:
    bool HasStarted() const { return m_started; }

    /// Call once a frame while the song plays. The first tick is time 0.
    void Tick(double now)
    {
        if (!m_started)
            m_start = now;
        else if (IsAfterGap(now))
            m_start += now - m_lastTick;
        m_lastTick = now;
        m_started = true;
    }

    /// In seconds. A gap is left out also before the tick that ends it.
    double Read(double now) const { return Reading(now) - m_start; }

    /// Seconds from a time of the song until now, as a note measures its way.
    double Since(double now, double songTime) const { return Reading(now) - (m_start + songTime); }

private:
    static constexpr double kLongestFrame = 0.5;

    bool IsAfterGap(double now) const { return now - m_lastTick > kLongestFrame; }
    double Reading(double now) const { return IsAfterGap(now) ? m_lastTick : now; }

    double m_start = 0.0;
    double m_lastTick = 0.0;
    bool m_started = false;
};
