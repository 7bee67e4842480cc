/*
 * Compares the core count with a known affinity, which PinnedCores sets for the length of a scope,
 * and the reading of quota strings with a table.
 */
#include "host/os/UsableCores.h"

#include "tests/support/PinnedCores.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(UsableCores, AreOnlyThoseThatTheAffinityAllows)
{
    const unsigned all = host::UsableCores();
    {
        const PinnedCores one(1);
        EXPECT_EQ(host::UsableCores(), 1u);
    }
    if (PinnedCores::Allowed() >= 2) {
        const PinnedCores two(2);
        EXPECT_EQ(host::UsableCores(), std::min(all, 2u));  // a quota may allow fewer still
    }
    // With both pins out of scope the count has to be the first one again.
    EXPECT_EQ(host::UsableCores(), all);
}

TEST(UsableCores, AQuotaGivesItsCoresWorthOfTimeRoundedUp)
{
    // A limit is a quota and a period: 150000 / 100000 is 1.5 and rounds up to 2. For "max", a
    // negative quota, a period of zero or a wrong number of fields there is no count.
    const struct {
        const char* limit;
        std::optional<unsigned> cores;
    } cases[] = {
        {"100000 100000", 1},
        {"150000 100000", 2},
        {"400000 100000", 4},
        {"20000 100000", 1},
        {"1 100000", 1},
        {"max 100000", {}},
        {"-1 100000", {}},
        {"100000 0", {}},
        {"", {}},
        {" ", {}},
        {"100000", {}},
        {"100000 100000 1", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::CoresOfQuota(c.limit), c.cores) << '"' << c.limit << '"';
}

}  // namespace
