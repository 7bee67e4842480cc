#pragma once

#include <algorithm>
#include <cmath>

namespace host {

/// Finds the pace at which the time base keeps step with a sound device, whose clock is a little off and whose calls
/// come unevenly. A device that is 0.1% fast ends up leading by 1 ms, and stays there.
class ClockSteering {
public:
    /// For each buffer that the device takes: by how much the device is ahead of the time base, and how long the buffer
    /// is, both in seconds. False if the lead is not worth following; the caller then starts counting it afresh.
    bool Follow(double lead, double duration)
    {
        m_age += duration;
        if (m_age < kSettlingTime || std::abs(lead) > kLostLead) {
            m_lead = 0.0;
            return false;
        }
        m_lead += (lead - m_lead) * std::min(duration / kSmoothingTime, 1.0);
        return true;
    }

    double Rate() const { return 1.0 + std::clamp(m_lead / kCatchUpTime, -kMaxBend, kMaxBend); }

private:
    static constexpr double kSettlingTime = 0.5;  // a device that has just opened fills its buffers in a rush
    static constexpr double kLostLead = 0.5;      // it has been suspended, or replaced by another
    static constexpr double kSmoothingTime =
        0.25;  // a quarter of the catch-up time: as quick as can be without overshoot
    static constexpr double kCatchUpTime = 1.0;
    static constexpr double kMaxBend = 0.02;

    double m_age = 0.0;
    double m_lead = 0.0;
};

}  // namespace host
