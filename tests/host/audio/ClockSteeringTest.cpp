#include "host/audio/ClockSteering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr double kBuffer = 256.0 / 32000;

/// A sound device that takes a buffer at a time, and the time base that the steering drives, as the sound output
/// steers it, in the virtual seconds of a machine's clock.
class SteeredDevice {
public:
    /// The machine's clock reaches `time`.
    void RunUntil(double time)
    {
        m_timeBase += std::max(time - std::max(m_machine, m_heldUntil), 0.0) * m_rate;
        m_machine = time;
    }

    /// The device takes a buffer now. Returns by how much the device was ahead of the time base.
    double Take()
    {
        const double lead = m_position - m_timeBase;
        if (!m_steering.Follow(lead, kBuffer))
            m_position = m_timeBase;
        m_heldUntil = m_machine + m_steering.Hold();
        if (m_steering.Hold() == 0.0)
            m_rate = m_steering.Rate();
        m_position += kBuffer;
        return lead;
    }

    double Rate() const { return m_rate; }
    bool IsHeld() const { return m_heldUntil > m_machine; }

private:
    host::ClockSteering m_steering;
    double m_machine = 0.0;
    double m_timeBase = 0.0;
    double m_heldUntil = 0.0;
    double m_rate = 1.0;
    double m_position = 0.0;  ///< Of the next sample to be taken.
};

TEST(ClockSteering, AfterADeviceHasStoppedTheTimeBaseWaitsUntilItHasMadeUpWhatItMissed)
{
    // The device keeps to the machine's clock, and its lead has settled at 0 by the time it stops.
    constexpr double kStopAt = 5.0;
    constexpr double kEnd = 10.0;
    const struct {
        int missedBuffers;
        bool inARush;  ///< Takes what it missed at once, rather than going on from where it stopped.
    } cases[] = {{6, false}, {37, false}, {56, false}, {6, true}, {37, true}, {56, true}};
    for (const auto& [missedBuffers, inARush] : cases) {
        const double stopped = missedBuffers * kBuffer;
        SteeredDevice device;
        double time = 0.0;
        for (; time < kStopAt; time += kBuffer) {
            device.RunUntil(time);
            device.Take();
        }
        time += stopped;
        device.RunUntil(time);
        EXPECT_NEAR(device.Take(), -stopped, 1e-9) << missedBuffers;
        for (int buffer = 1; inARush && buffer < missedBuffers; ++buffer)
            device.Take();

        // Playing on, it makes up the time missed in as much again, in which the time base stands still: its lead
        // comes back to 0 a buffer at a time. In a rush it has made it up at once.
        const double madeUp = time + (inARush ? 0.0 : stopped);
        double offTheWayBack = 0.0;
        double offAfter = 0.0;
        for (time += kBuffer; time < kEnd; time += kBuffer) {
            device.RunUntil(time);
            const double lead = device.Take();
            const double wayBack = std::round((time - madeUp) / kBuffer) * kBuffer;
            if (time < madeUp)
                offTheWayBack = std::max(offTheWayBack, std::abs(lead - wayBack));
            else
                offAfter = std::max(offAfter, std::abs(lead));
        }
        const char* way = inARush ? " in a rush" : " playing on";
        EXPECT_LE(offTheWayBack, 1e-9) << missedBuffers << way;
        EXPECT_LE(offAfter, 1e-9) << missedBuffers << way;
        EXPECT_FALSE(device.IsHeld()) << missedBuffers;
        EXPECT_NEAR(device.Rate(), 1.0, 1e-9) << missedBuffers;
    }
}

TEST(ClockSteering, ADeviceWhoseCallsComeUnevenlyIsFollowedByBendingThePaceAlone)
{
    // Two buffers at once every other buffer's time, from a device 0.1 % fast: the time base runs 0.1 % fast, with a
    // lead of 1 ms on average, and never stands still.
    constexpr double kFast = 1.001;
    SteeredDevice device;
    std::vector<double> leads;
    for (double time = 0.0; time < 20.0; time += 2 * kBuffer / kFast) {
        device.RunUntil(time);
        for (int buffer = 0; buffer < 2; ++buffer) {
            leads.push_back(device.Take());
            ASSERT_FALSE(device.IsHeld()) << time;
            ASSERT_LE(std::abs(device.Rate() - 1.0), 0.02) << time;
        }
    }
    const auto lastSecond = leads.end() - static_cast<std::ptrdiff_t>(1.0 / kBuffer);
    EXPECT_NEAR(device.Rate(), kFast, 1e-5);
    EXPECT_NEAR(std::accumulate(lastSecond, leads.end(), 0.0) / static_cast<double>(leads.end() - lastSecond), 0.001,
                1e-4);
}

TEST(ClockSteering, ADeviceSlowerThanThePaceCanBendIsNeverWaitedForButFallsBehindUntilItCountsAsLost)
{
    // The time base can run at most 2 % slow. A device 3 % slow falls behind by 10 ms a second from then on, and one
    // 10 % slow by 80 ms: waiting for either would stop the picture every few seconds or several times a second. One
    // that stops on the way is waited for until it has made up the stop and the quarter of a second's fall by which
    // the smoothed lead trails, and no longer.
    constexpr double kNever = 1e9;
    const struct {
        double slow;
        double stopAt;
    } cases[] = {{0.97, kNever}, {0.90, kNever}, {0.97, 3.0}, {0.90, 2.0}};
    constexpr double kStopped = 0.2;
    for (const auto& [slow, stopAt] : cases) {
        SteeredDevice device;
        bool lost = false;
        double madeUp = 0.0;
        for (double time = 0.0; time < 60.0 && !lost; time += kBuffer / slow) {
            if (time >= stopAt && madeUp == 0.0) {
                time += kStopped;
                madeUp = time + (kStopped + (0.98 - slow) * 0.25 + kBuffer) / slow;
            }
            device.RunUntil(time);
            lost = device.Take() < -0.5;
            if (time > madeUp) {
                ASSERT_FALSE(device.IsHeld()) << slow << " at " << time << " s";
            }
            ASSERT_GE(device.Rate(), 0.98 - 1e-9) << slow;
        }
        EXPECT_TRUE(lost) << slow << " stopping at " << stopAt;
    }
}

}  // namespace
