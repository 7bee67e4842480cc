/*
 * Checks the text that holds the custom save data: its first contents, and what the callback of a
 * finished save or load does to it and to the earlier copy. Both tests need a TestApp, since the
 * text is allocated through g_App.
 */
#include "game/SaveText.h"

#include "platform/core/ZRMemory.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SaveText, StartsAsAThousandUnsetLines)
{
    const TestApp app;
    CreateSaveText();
    std::string expected;
    for (int line = 0; line < 1000; ++line)
        expected += "-1\n";
    EXPECT_EQ(g_cCustomSaveData, expected);
    DestroySaveText();
}

// Request 16 is a save and drops the copy whatever the result; 17 is a load and, like the
// unrelated 3, keeps it.
TEST(SaveText, OnlyACancelledSavePutsTheEarlierTextBack)
{
    using enum SaveTextOutcome;
    const struct {
        int32_t request;
        MC_RESULT result;
        SaveTextOutcome outcome;
        const char* text;
        bool keepsCopy;
    } cases[] = {
        {16, MC_RESULT::SaveCompleted, Saved, "new", false},
        {16, MC_RESULT::SaveCancelled, SaveCancelled, "old", false},
        {16, MC_RESULT::SaveFailed, None, "new", false},
        {16, MC_RESULT::NoRoom, None, "new", false},
        {17, MC_RESULT::LoadCompleted, Loaded, "new", true},
        {17, MC_RESULT::LoadCancelled, LoadCancelled, "new", true},
        {17, MC_RESULT::NoFile, None, "new", true},
        {3, MC_RESULT::SaveCancelled, None, "new", true},
    };
    const TestApp app;
    const size_t freeAtStart = g_App->mainHeap->TotalMemoryFree();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        CreateSaveText();
        // Allocated from the main heap, where the callback or DestroySaveText gives it back.
        tempCustomSaveData = static_cast<char*>(g_App->mainHeap->InternalMalloc(kSaveTextSize));
        std::strcpy(tempCustomSaveData, "old");
        std::strcpy(g_cCustomSaveData, "new");
        gCallBackResult = None;

        IOCallBack(static_cast<LoadSaveState>(c.request), c.result);
        EXPECT_EQ(gCallBackResult, c.outcome);
        EXPECT_STREQ(g_cCustomSaveData, c.text);
        EXPECT_EQ(tempCustomSaveData != nullptr, c.keepsCopy);
        DestroySaveText();
    }
    // Equal only if the copy was freed once in each case, by whichever of the two had to.
    EXPECT_EQ(g_App->mainHeap->TotalMemoryFree(), freeAtStart);
}

}  // namespace
