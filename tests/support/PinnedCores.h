#pragma once

#include <sched.h>

/// Lets the calling thread, and the threads and processes that it starts, run only on the first `count` of the cores
/// that it may run on now, until the end of the scope. `count` must not be more than those.
class PinnedCores {
public:
    explicit PinnedCores(int count);
    PinnedCores(const PinnedCores&) = delete;
    PinnedCores& operator=(const PinnedCores&) = delete;
    ~PinnedCores();

    /// The cores that the calling thread may run on now.
    static int Allowed();

private:
    cpu_set_t m_before;
};
