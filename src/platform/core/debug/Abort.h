#pragma once

#include <cstdint>

/// What has gone wrong.
enum class AbortCode : uint32_t { Assert, AssertWithMessage, Verify, VerifyWithMessage, Abort, Trace };

/// `format` is printf's, or null.
using AbortHandler = void (*)(AbortCode code, const char* file, uint32_t line, const char* function,
                              const char* expression, const char* format, ...);

/// Returns from a trace, and halts the program on anything else.
void ZR_AbortVector(AbortCode code, const char* file, uint32_t line, const char* function, const char* expression,
                    const char* format, ...);

/// Shows a report with a stack trace, and waits for the first remote to choose: continue, ignore this place from now
/// on (up to eight of them, known by the address of `file`), or break into the debugger.
void ZR_OnscreenAbortVector(AbortCode code, const char* file, uint32_t line, const char* function,
                            const char* expression, const char* format, ...);

/// The handler to call.
inline AbortHandler ZR_DbgAbortVector = ZR_AbortVector;

/// Set while the report is on the screen, over which nothing else may draw.
inline bool g_InAssert = false;

/// Set while the on-screen handler runs: an assertion inside it returns at once.
inline bool Aborting = false;

/// The last answer to a report: 1 to go on (continue or ignore), 0 to break into the debugger.
inline int32_t ZR_DbgDivideByZero = 0;

/// The places that the player chose to ignore, known by the address of their file's name and by their line.
constexpr uint32_t kIgnoredPlaces = 8;
inline const char* FileList[kIgnoredPlaces] = {};
inline uint32_t LineList[kIgnoredPlaces] = {};
inline uint32_t NIgnored = 0;
