/*
 * Checks that a break point stops the graphics queue where it was set: tokens written after it
 * stay unread, and its interrupt comes once, after the call that set it has returned.
 */
#include "host/os/Interrupt.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

namespace {

void* WritePointer()
{
    void* read = nullptr;
    void* write = nullptr;
    GXGetFifoPtrs(GXGetCPUFifo(), &read, &write);
    return write;
}

TEST(GXCommands, ABreakPointHoldsBackTokensAndInterruptsOnce)
{
    const Canvas canvas;
    // Static so that a callback without captures can reach it, and therefore reset by hand.
    static int arrivals;
    arrivals = 0;
    GXSetBreakPtCallback([] { ++arrivals; });
    for (int i = 0; i < 15; ++i)  // so that the second break point lies past the end of the queue's memory
        GXWriteCommand32(0);
    GXFlush();

    GXEnableBreakPt(WritePointer());
    GXSetDrawSync(7);
    // Taken between the two tokens, so a break point here lets 7 through and holds back 8.
    void* second = WritePointer();
    GXSetDrawSync(8);
    EXPECT_EQ(arrivals, 0) << "never inside the call";
    host::Sleep(1);
    GXFlush();
    host::Sleep(1);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(GXReadDrawSync(), 0);

    GXEnableBreakPt(second);
    EXPECT_EQ(GXReadDrawSync(), 7);
    GXDisableBreakPt();
    host::Sleep(1);
    EXPECT_EQ(GXReadDrawSync(), 8);
    EXPECT_EQ(arrivals, 1) << "a break point that was lifted in time does not interrupt";
}

}  // namespace
