#include "host/os/UsableCores.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace host {
namespace {

namespace fs = std::filesystem;

/// Where the processor controller's hierarchy is mounted, and how a group there holds its quota.
struct Hierarchy {
    const char* mount;
    std::string_view controller;  ///< As /proc/self/cgroup names it; v2 names none.
    bool unified;
};

constexpr Hierarchy kHierarchies[] = {{"/sys/fs/cgroup", "", true}, {"/sys/fs/cgroup/cpu", "cpu", false}};

std::string FirstLine(const fs::path& file)
{
    std::string line;
    std::getline(std::ifstream(file), line);
    return line;
}

bool ListHas(std::string_view list, std::string_view word)
{
    while (!list.empty()) {
        const size_t comma = std::min(list.find(','), list.size());
        if (list.substr(0, comma) == word)
            return true;
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return false;
}

/// The process's own group in the hierarchy, from a line "ID:CONTROLLERS:PATH" of /proc/self/cgroup.
std::optional<std::string> OwnGroup(const Hierarchy& hierarchy)
{
    std::ifstream groups("/proc/self/cgroup");
    for (std::string line; std::getline(groups, line);) {
        const size_t first = line.find(':');
        const size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
        const bool ours = hierarchy.unified ? controllers.empty() : ListHas(controllers, hierarchy.controller);
        if (ours)
            return line.substr(second + 1);
    }
    return std::nullopt;
}

std::optional<unsigned> QuotaOfGroup(const fs::path& folder, bool unified)
{
    if (unified)
        return CoresOfQuota(FirstLine(folder / "cpu.max"));
    return CoresOfQuota(FirstLine(folder / "cpu.cfs_quota_us") + " " + FirstLine(folder / "cpu.cfs_period_us"));
}

/// The smallest quota of the group and of the groups above it. A container sees its own group as the root, or a
/// path that its view of the hierarchy lacks; going up reaches what it can see in either case.
std::optional<unsigned> GroupQuota()
{
    std::optional<unsigned> smallest;
    for (const Hierarchy& hierarchy : kHierarchies) {
        const std::optional<std::string> group = OwnGroup(hierarchy);
        if (!group)
            continue;
        // Paths in /proc/self/cgroup start from the hierarchy's root.
        for (fs::path below = fs::path(*group).relative_path();; below = below.parent_path()) {
            if (const std::optional<unsigned> quota =
                    QuotaOfGroup(fs::path(hierarchy.mount) / below, hierarchy.unified))
                smallest = std::min(smallest.value_or(*quota), *quota);
            if (below.empty())
                break;
        }
    }
    return smallest;
}

unsigned AffinityCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();  // more cores than a set can hold
}

}  // namespace

unsigned UsableCores()
{
    const unsigned cores = std::max(AffinityCores(), 1U);
    return std::min(cores, GroupQuota().value_or(cores));
}

std::optional<unsigned> CoresOfQuota(std::string_view limit)
{
    long long quota = 0;
    long long period = 0;
    const char* end = limit.data() + limit.size();
    const auto [afterQuota, quotaError] = std::from_chars(limit.data(), end, quota);
    if (quotaError != std::errc() || afterQuota == end || *afterQuota != ' ')
        return std::nullopt;
    const auto [afterPeriod, periodError] = std::from_chars(afterQuota + 1, end, period);
    if (periodError != std::errc() || afterPeriod != end || quota < 0 || period <= 0)
        return std::nullopt;
    return static_cast<unsigned>(std::max((quota + period - 1) / period, 1LL));
}

}  // namespace host
