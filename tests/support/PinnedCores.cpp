/*
 * Narrows the CPU affinity of the calling thread and puts the saved mask back at the end.
 */
#include "tests/support/PinnedCores.h"

#include <gtest/gtest.h>

PinnedCores::PinnedCores(int count)
{
    EXPECT_EQ(sched_getaffinity(0, sizeof m_before, &m_before), 0);
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    // If cores 2, 3 and 5 are allowed, a count of 2 picks 2 and 3.
    for (int core = 0; core < CPU_SETSIZE && CPU_COUNT(&pinned) < count; ++core) {
        if (CPU_ISSET(core, &m_before))
            CPU_SET(core, &pinned);
    }
    EXPECT_EQ(CPU_COUNT(&pinned), count);
    EXPECT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
}

PinnedCores::~PinnedCores()
{
    // 0 stands for the calling thread, so the object has to be destroyed on the thread that made
    // it.
    sched_setaffinity(0, sizeof m_before, &m_before);
}

int PinnedCores::Allowed()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}
