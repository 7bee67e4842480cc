/*
 * Checks a list whose elements live in numbered nodes of one array, some in use and some free.
 * Removing an element frees its node without moving the others, so an index stays good, while
 * growth may move the array and with it every pointer that was not registered as a back reference.
 * The list gets its memory through hooks handed to Init, which lets the tests imitate a heap that
 * refuses to grow or holds one array at a time. The last tests cover the two quicksorts and their
 * treatment of free nodes.
 */
#include "engine/core/containers/CFixedList.h"

#include "engine/core/containers/CFixedList_Priority.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;

// The hooks are given in the order allocate, reallocate, free.
constexpr AllocHooks kLibraryHooks{std::malloc, std::realloc, std::free};

template <class List>
std::vector<int64_t> Contents(const List& list)
{
    std::vector<int64_t> values;
    for (const int64_t value : list)
        values.push_back(value);
    return values;
}

TEST(CFixedList, TakesTheFirstFreeNodeAndNeverCompacts)
{
    CFixedList_Static<int64_t, 4> list;
    for (const int64_t value : {10, 11, 12, 13})
        list.Append(value);
    int32_t index = 0;
    EXPECT_EQ(list.Add(index), nullptr);
    EXPECT_EQ(index, -1);

    list.Remove(11);
    // Node 1 is already free and the other two lie outside the array, so the count stays at 3.
    for (const int32_t ignored : {1, -1, 4})
        list.RemoveAt(ignored);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.FindIndex(list.GetAt(1)), -1);
    EXPECT_EQ(list.FindIndex(list.GetAt(2)), 2);

    // The step starts after node 0 and passes over the free node 1. Add then takes node 1 and
    // constructs nothing in it, which is why the old 11 is still there.
    index = 0;
    EXPECT_EQ(*list.GetNext(index), 12);
    EXPECT_EQ(*list.Add(index), 11);  // as its last user left it
    EXPECT_EQ(index, 1);
}

TEST(CFixedList, AWalkSurvivesRemovalAndGrowth)
{
    CFixedList<int64_t> list;
    list.Init(kLibraryHooks);
    for (const int64_t value : {1, 2, 3, 4})
        list.Append(value);

    std::vector<int64_t> visited;
    for (const int64_t value : list) {
        visited.push_back(value);
        if (value == 1) {
            // Appended before the removals, 5 can't take a freed node and goes to node 4, ahead of
            // the walk. The walk then has to go on from node 0, which has just been freed under
            // it.
            list.Append(5);
            list.Remove(1);
            list.Remove(3);
        }
    }
    EXPECT_THAT(visited, ElementsAre(1, 2, 4, 5));
    EXPECT_EQ(list.GetMaxCount(), 8);
}

TEST(CFixedList, BackReferencesFollowTheArrayWithOrWithoutAReallocateHook)
{
    // Without a reallocate hook the list has to allocate a new array and copy the nodes itself.
    constexpr AllocHooks kCopyingHooks{std::malloc, nullptr, std::free};
    for (const AllocHooks* hooks : {&kLibraryHooks, &kCopyingHooks}) {
        CFixedList<int64_t> list;
        list.Init(*hooks);
        list.Create(0);
        EXPECT_EQ(list.GetMaxCount(), 2);
        list.Append(7);
        void* reference = list.Append(8);
        list.SetBackReference(1, &reference);
        // The gap at node 0 shows that growth keeps each element at its index: 8 stays in node 1,
        // and the registered pointer is updated to its new address.
        list.RemoveAt(0);

        ASSERT_TRUE(list.Create(1000));
        EXPECT_EQ(reference, list.GetAt(1));
        // Asking for fewer nodes than there are is refused and leaves the list as it is.
        EXPECT_FALSE(list.Create(1));
        EXPECT_THAT(Contents(list), ElementsAre(8));
    }
}

TEST(CFixedList, StaysAsItWasWhenThereIsNoMemory)
{
    // The first array comes from malloc, and growing it fails in the reallocate hook.
    static constexpr AllocHooks kCannotGrow{std::malloc, [](void*, size_t) -> void* { return nullptr; }, std::free};
    CFixedList<int64_t> list;
    list.Init(kCannotGrow);
    list.Append(1);
    EXPECT_EQ(list.Append(2), nullptr);
    EXPECT_THAT(Contents(list), ElementsAre(1));

    static constexpr AllocHooks kNoHooks;
    CFixedList<int64_t> hookless;
    CFixedList_Priority<int64_t, 4> queue;
    hookless.Init(kNoHooks);
    queue.Init(kNoHooks);
    testing::internal::CaptureStdout();
    // The first Create returns false, so || goes on to the second one, and both messages appear in
    // this order.
    EXPECT_FALSE(hookless.Create() || queue.Create());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "BAOOYAAA!!!\nBAOOYAAA_PRIORITY!!!\n");
}

TEST(CFixedList, AnEmptyListLetsItsArrayGoBeforeItTakesANewOne)
{
    // A heap with room for one array at a time.
    static bool taken = false;
    // An allocation succeeds while nothing is taken, and freeing a real block, but not a null
    // pointer, makes room again. The flag is static because lambdas that serve as plain function
    // pointers can't capture.
    static constexpr AllocHooks kOneArray{
        [](size_t size) { return std::exchange(taken, true) ? nullptr : std::malloc(size); },
        [](void* memory, size_t size) { return std::realloc(memory, size); },
        [](void* memory) {
            taken = taken && !memory;
            std::free(memory);
        },
    };
    CFixedList<int64_t> list;
    list.Init(kOneArray);
    ASSERT_TRUE(list.Create(4));
    list.Append(1);
    list.RemoveAt(0);

    ASSERT_TRUE(list.Create(16));
    EXPECT_EQ(list.GetMaxCount(), 16);
    EXPECT_NE(list.Append(2), nullptr);
    list.Destroy();
    EXPECT_FALSE(taken);
}

TEST(CFixedList, AddWithoutGapsTakesTheNextNodeUntilTheListIsFull)
{
    CFixedList<int64_t> list;
    list.Init(kLibraryHooks);
    ASSERT_TRUE(list.Create(3));
    // The value passed in has no influence, since the index is only an output.
    int32_t index = -5;
    for (const int32_t expected : {0, 1, 2}) {
        int64_t* element = list.Add_NoFrag(index);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(index, expected);
        EXPECT_EQ(element, list.GetAt(expected));
        *element = 20 + expected;
    }
    EXPECT_EQ(list.Add_NoFrag(index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_THAT(Contents(list), ElementsAre(20, 21, 22));

    // Add_NoFrag does not grow a full list, so the caller has to make room first.
    ASSERT_TRUE(list.Create(2 * list.GetMaxCount()));
    int64_t* fourth = list.Add_NoFrag(index);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(index, 3);
    *fourth = 23;

    // Where a removal left a gap, the node at the count is still in use.
    list.RemoveAt(0);
    *list.Add_NoFrag(index) = 24;
    // With node 0 freed the count is 3, but node 3 holds 23, so the search moves on to node 4 and
    // leaves the gap alone.
    EXPECT_EQ(index, 4);
    EXPECT_THAT(Contents(list), ElementsAre(21, 22, 23, 24));
}

TEST(CFixedList, SortsByDecreasingKeyAndShufflesTiesInItsOwnWay)
{
    struct Item {
        float key;
        char name;
    };
    CFixedList<Item> list;
    list.Init(kLibraryHooks);
    for (const Item item : {Item{1, 'a'}, {5, 'b'}, {3, 'c'}, {5, 'd'}})
        list.Append(item);
    // The back reference belongs to 'a', which has the lowest key and so ends in node 3.
    void* reference = list.GetAt(0);
    list.SetBackReference(0, &reference);

    list.q_sort_dec(0, 3);
    std::string order;
    for (const Item& item : list)
        order += item.name;
    EXPECT_EQ(order, "dbca");
    EXPECT_EQ(reference, list.GetAt(3));
}

// The pivot is the first node, and each scan passes over what equals it.
TEST(CFixedList, SortsIncreasingWithTheSameQuicksort)
{
    // The increasing sort compares with operator<, while the decreasing one gets by with the key
    // member.
    struct Item {
        int rank;
        char name;
        bool operator<(const Item& other) const { return rank < other.rank; }
    };
    CFixedList<Item> list;
    list.Init(kLibraryHooks);
    for (const Item item : {Item{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}})
        list.Append(item);

    list.q_sort_inc(0, 4);
    std::string order;
    for (const Item& item : list)
        order += item.name;
    EXPECT_EQ(order, "ebdca");
}

TEST(CFixedList, ASortStepsOverFreeNodesAndMovesThemOnlyAsItsPivot)
{
    struct Item {
        float key;
        char name;
    };
    const struct {
        std::vector<Item> items;
        int32_t freed;
        const char* order;
        int32_t freeAfter;
    } cases[] = {
        {{{1, 'a'}, {9, 'x'}, {5, 'b'}}, 1, "ba", 1},  // a free node with a high key stays behind
        {{{9, 'x'}, {1, 'a'}, {5, 'b'}}, 0, "ba", 0},  // a free pivot sorts nothing past it
    };
    for (const auto& c : cases) {
        CFixedList<Item> list;
        list.Init(kLibraryHooks);
        for (const Item& item : c.items)
            list.Append(item);
        list.RemoveAt(c.freed);

        list.q_sort_dec(0, 2);
        std::string order;
        for (const Item& item : list)
            order += item.name;
        EXPECT_EQ(order, c.order);
        // Add takes the lowest free node, so the index it gives tells where the sort left the
        // freed one.
        int32_t index;
        list.Add(index);
        EXPECT_EQ(index, c.freeAfter) << c.order;
    }
}

#ifdef CORNERBEAT_SANITIZE
TEST(CFixedListDeathTest, TheSanitizerCatchesTheUseOfAFreedNode)
{
    CFixedList<int64_t> list;
    list.Init(kLibraryHooks);
    // Being volatile, the write can't be optimised away before the sanitizer sees it.
    volatile int64_t* element = list.Append(1);
    list.RemoveAt(0);
    EXPECT_DEATH(*element = 2, "use-after-poison");
}
#endif

}  // namespace
