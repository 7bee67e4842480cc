#pragma once

#include <optional>
#include <string_view>

/// How much of the machine the process may use, which on a shared machine or in a container is less than it has.
namespace host {

/// The cores that the process may run on: those of the calling thread's affinity, and no more than its control
/// group's processor quota gives time for. At least 1.
unsigned UsableCores();

/// The cores' worth of time, rounded up, that a control group's quota gives: `limit` is "QUOTA PERIOD" in
/// microseconds, as cgroup v2's "cpu.max" holds it. None for "max", a negative quota (cgroup v1's "no limit") or a
/// text that is not two such numbers.
std::optional<unsigned> CoresOfQuota(std::string_view limit);

}  // namespace host
