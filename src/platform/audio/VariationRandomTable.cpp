/*
 * Draws member indices for a variation group, either independently each time or from a shuffled
 * round that uses up every member before any repeats. CreateRandomTable must have dealt a first
 * round before a shuffled table is drawn from, since `order` starts empty.
 */
#include "platform/audio/VariationRandomTable.h"

#include "platform/core/ZRApp.h"
#include "platform/util/ZRRandom.h"

#include <numeric>
#include <utility>

namespace {

constexpr int kShufflePasses = 10;

}  // namespace

void CreateRandomTable(_VariationRandomTable* table)
{
    if (table->mode != _VariationRandomTable::Mode::Shuffled)
        return;
    table->order.resize(table->count);
    std::iota(table->order.begin(), table->order.end(), 0u);
    for (int pass = 0; pass < kShufflePasses; ++pass) {
        for (uint32_t& member : table->order) {
            if (g_App->random->IntRange(1) == 1)
                std::swap(member, table->order[g_App->random->IntRange(table->count - 1)]);
        }
    }
    table->cursor = 0;
}

uint32_t UpdateRandomTable(_VariationRandomTable* table)
{
    if (table->mode == _VariationRandomTable::Mode::Uniform)
        return g_App->random->IntRange(table->count - 1);
    if (table->mode != _VariationRandomTable::Mode::Shuffled)
        return 0;

    // The member is read before a new round overwrites `order`. With three members in the order 2,
    // 0, 1, the third call answers 1 and deals again, so the cursor is always below `count` on
    // entry.
    const uint32_t member = table->order[table->cursor++];
    if (table->cursor == table->count)
        CreateRandomTable(table);
    return member;
}
