#pragma once

#include <cstdint>
#include <vector>

/// Picks the members of a variation group.
struct _VariationRandomTable {
    /// Any other value always picks the first member.
    enum class Mode : uint16_t { Uniform = 0, Shuffled = 2 };

    Mode mode = Mode::Uniform;
    uint32_t count = 0;
    std::vector<uint32_t> order;  ///< When shuffled: every member once, in the order of this round.
    uint32_t cursor = 0;
};

/// Shuffles a new round, if the table is of that mode.
void CreateRandomTable(_VariationRandomTable* table);

/// The next member's index. The table must have members.
uint32_t UpdateRandomTable(_VariationRandomTable* table);
