/*
 * Models the command queue as byte counts alone: the write functions move the write position and
 * drop the values. RunQueue then moves the read position up to the write position or the break
 * point, takes the tokens it has passed and raises the break point's interrupt. All of it works on
 * the one g_fifo, which GXInit must set up first.
 */
#include "host/graphics/GXCommands.h"

#include "host/Device.h"
#include "host/graphics/GraphicsCounters.h"
#include "host/graphics/pipeline/Pipeline.h"
#include "host/os/Interrupt.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

/// Positions count the bytes written since GXInit; only the addresses that the program sees wrap round.
struct GXFifoObj {
    struct Token {
        uint64_t position;
        uint16_t value;
    };

    // With a size of 1024, position 1030 is the address memory + 6.
    uint8_t* Address(uint64_t position) const { return memory + position % size; }

    uint8_t* memory = nullptr;
    // Not 0, so that Address can divide by it before GXInit and after ForgetQueue.
    uint32_t size = 1;
    uint64_t read = 0;
    uint64_t write = 0;
    std::vector<Token> tokens;  ///< Those that have not been read yet.
    uint16_t lastToken = 0;

    std::optional<uint64_t> breakPoint;
    // Set on arrival, so that further runs of a queue that stands still do not raise the interrupt
    // again.
    bool atBreakPoint = false;
    GXBreakPtCallback callback = nullptr;
    uint32_t clocks = 0;
};

namespace {

constexpr uint32_t kTokenCommandSize = 5;
constexpr size_t kUsualTokenLimit = 8;

GXFifoObj g_fifo;

host::Interrupt g_breakPointInterrupt([] {
    if (g_fifo.callback)
        g_fifo.callback();
});

void RunQueue()
{
    // With 100 bytes written and a break point at 60 this stops at 60; without one it goes to 100.
    g_fifo.read = std::min(g_fifo.write, g_fifo.breakPoint.value_or(g_fifo.write));
    // A token counts as read only when the queue is past its first byte, so one written exactly at
    // the break point waits.
    while (!g_fifo.tokens.empty() && g_fifo.tokens.front().position < g_fifo.read) {
        g_fifo.lastToken = g_fifo.tokens.front().value;
        g_fifo.tokens.erase(g_fifo.tokens.begin());
    }
    if (g_fifo.read == g_fifo.breakPoint && !std::exchange(g_fifo.atBreakPoint, true))
        g_breakPointInterrupt.Raise();
}

void MoveBreakPoint(std::optional<uint64_t> position)
{
    // Cancelling and clearing the flag come before the run, so that a new break point at the
    // present read position raises an interrupt of its own.
    g_breakPointInterrupt.Cancel();
    g_fifo.breakPoint = position;
    g_fifo.atBreakPoint = false;
    RunQueue();
}

void ForgetQueue()
{
    g_breakPointInterrupt.Cancel();
    g_fifo = {};
}

}  // namespace

GXFifoObj* GXInit(void* memory, uint32_t size)
{
    host::g_drawState = {};
    host::g_graphicsCounters = {};
    host::Pipeline::Get().Vertices() = {};
    host::Attach({.stop = ForgetQueue});

    // Resets every field, so the memory, the size and the reserve must follow it.
    ForgetQueue();
    g_fifo.memory = static_cast<uint8_t*>(memory);
    g_fifo.size = size;
    g_fifo.tokens.reserve(kUsualTokenLimit);
    return &g_fifo;
}

GXFifoObj* GXGetCPUFifo()
{
    return &g_fifo;
}

void GXGetFifoPtrs(const GXFifoObj* fifo, void** readPointer, void** writePointer)
{
    *readPointer = fifo->Address(fifo->read);
    *writePointer = fifo->Address(fifo->write);
}

void GXWriteCommand8(uint8_t value)
{
    g_fifo.write += sizeof value;
}

void GXWriteCommand16(uint16_t value)
{
    g_fifo.write += sizeof value;
}

void GXWriteCommand32(uint32_t value)
{
    g_fifo.write += sizeof value;
}

void GXFlush()
{
    RunQueue();
}

void GXDrawDone()
{
    // Vertices and texels were taken when they were drawn and loaded: there is nothing to wait for.
    RunQueue();
}

void GXAbortFrame()
{
    if (host::Pipeline* pipeline = host::Pipeline::Find())
        pipeline->Vertices().Abort();
    // Must precede the move, whose run would otherwise pass the waiting tokens and change the last
    // one read.
    g_fifo.tokens.clear();
    MoveBreakPoint(std::nullopt);
}

void GXEnableBreakPt(void* position)
{
    // The address may have wrapped round: with size 1024, a read position of 1000 and an address 8
    // bytes into the memory, the distance is -992, which becomes 32, and the break point is 1032.
    const auto distance = static_cast<uint8_t*>(position) - g_fifo.Address(g_fifo.read);
    MoveBreakPoint(g_fifo.read + (distance + g_fifo.size) % g_fifo.size);
}

void GXDisableBreakPt()
{
    MoveBreakPoint(std::nullopt);
}

GXBreakPtCallback GXSetBreakPtCallback(GXBreakPtCallback callback)
{
    return std::exchange(g_fifo.callback, callback);
}

void GXSetDrawSync(uint16_t token)
{
    // The token takes the position of its first byte, before the write position moves on.
    g_fifo.tokens.push_back({g_fifo.write, token});
    g_fifo.write += kTokenCommandSize;
    RunQueue();
}

uint16_t GXReadDrawSync()
{
    return g_fifo.lastToken;
}

void GXSetGPMetric(uint32_t, uint32_t)
{
    g_fifo.clocks = 0;
}

void GXReadXfRasMetric(uint32_t* xfWaitIn, uint32_t* xfWaitOut, uint32_t* rasterBusy, uint32_t* clocks)
{
    *xfWaitIn = *xfWaitOut = 0;
    *rasterBusy = *clocks = ++g_fifo.clocks;
}

// A queue held at its break point counts as idle even with bytes left to read.
void GXGetGPStatus(bool* readIdle, bool* commandIdle)
{
    *readIdle = *commandIdle = g_fifo.atBreakPoint || g_fifo.read == g_fifo.write;
}
