#pragma once

// The command queue, by which a program paces its frames. The host draws without delay: what a break point holds back
// is the draw-sync tokens that were written after it.

#include <cstdint>

struct GXFifoObj;

/// Opens the picture if need be and puts every state to its start value. The queue's positions are addresses within
/// `memory`, which the host neither reads nor writes.
GXFifoObj* GXInit(void* memory, uint32_t size);

GXFifoObj* GXGetCPUFifo();
void GXGetFifoPtrs(const GXFifoObj* fifo, void** readPointer, void** writePointer);

/// Append to the queue outside a draw: no-operations and loads of the performance counters' registers.
void GXWriteCommand8(uint8_t value);
void GXWriteCommand16(uint16_t value);
void GXWriteCommand32(uint32_t value);

/// Lets the queue run as far as it may.
void GXFlush();

/// Returns once nothing that was drawn so far depends on the program's memory.
void GXDrawDone();

/// Forgets the queue's contents, its break point and a draw that is under way.
void GXAbortFrame();

/// Stops the queue at a position that GXGetFifoPtrs gave. Arriving there is an interrupt.
void GXEnableBreakPt(void* position);
void GXDisableBreakPt();

using GXBreakPtCallback = void (*)();
/// Returns the callback that is replaced.
GXBreakPtCallback GXSetBreakPtCallback(GXBreakPtCallback callback);

/// Appends a token, which GXReadDrawSync answers once the queue has run past it.
void GXSetDrawSync(uint16_t token);
uint16_t GXReadDrawSync();

/// Selects two performance counters and restarts the counts.
void GXSetGPMetric(uint32_t first, uint32_t second);

/// The host's units never wait for one another, and its clock counts the times that it was read.
void GXReadXfRasMetric(uint32_t* xfWaitIn, uint32_t* xfWaitOut, uint32_t* rasterBusy, uint32_t* clocks);
void GXGetGPStatus(bool* readIdle, bool* commandIdle);
