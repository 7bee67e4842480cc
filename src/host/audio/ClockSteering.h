#pragma once

#include <algorithm>
#include <cmath>

namespace host {

/// Finds the pace at which the time base keeps step with a sound device, whose clock is a little off and whose calls
/// come unevenly. A device that is 0.1% fast ends up leading by 1 ms, and stays there. One that has stopped for a
/// while, as a busy machine makes it, is waited for: the time base stands still until the device has made up what it
/// missed, whether it plays on from where it stopped or takes the missing samples in a rush. One that runs slower
/// than the pace can bend falls behind until it counts as lost.
class ClockSteering {
public:
    /// For each buffer that the device takes: by how much the device is ahead of the time base, and how long the buffer
    /// is, both in seconds. False if the lead is not worth following; the caller then starts counting it afresh. Then
    /// the time base is to stand still for Hold() if that is not 0, and otherwise to run at Rate().
    bool Follow(double lead, double duration)
    {
        m_age += duration;
        m_hold = 0.0;
        if (m_age < kSettlingTime || std::abs(lead) > kLostLead) {
            m_lead = 0.0;
            m_waiting = false;
            return false;
        }
        // Bending the pace would take many seconds to make up a stop, and the music would be heard apart from the
        // notes all the while. A stop is a sudden fall from the smoothed lead, which is left as it was before it; a
        // device that slowly falls behind is followed by bending the pace alone, for waiting would stop the picture
        // again and again. The wait ends with the buffer that leaves less than a buffer to make up: one that falls
        // behind slowly would otherwise stay a hair short of its lead before the stop, and be waited for ever after.
        const double fall = m_lead - lead;
        const bool stopped = fall > kStoppedBuffers * duration || (m_waiting && fall > 0.0);
        m_waiting = stopped && fall > duration;
        if (stopped) {
            m_hold = fall;
            return true;
        }
        m_lead += (lead - m_lead) * std::min(duration / kSmoothingTime, 1.0);
        return true;
    }

    /// In seconds of the machine's time, from the latest Follow on.
    double Hold() const { return m_hold; }

    double Rate() const { return 1.0 + std::clamp(m_lead / kCatchUpTime, -kMaxBend, kMaxBend); }

private:
    static constexpr double kSettlingTime = 0.5;  // a device that has just opened fills its buffers in a rush
    static constexpr double kLostLead = 0.5;      // it has been suspended, or replaced by another
    static constexpr double kStoppedBuffers = 3;  // uneven calls leave a device no more than two buffers behind
    static constexpr double kSmoothingTime =
        0.25;  // a quarter of the catch-up time: as quick as can be without overshoot
    static constexpr double kCatchUpTime = 1.0;
    static constexpr double kMaxBend = 0.02;

    double m_age = 0.0;
    double m_lead = 0.0;
    double m_hold = 0.0;
    bool m_waiting = false;
};

}  // namespace host
