/*
 * Shows a failed assertion on the screen and waits for a button to say how the program goes on.
 * ZR_OnscreenAbortVector moves the input focus to the main one, formats the message, and returns
 * early if the place is ignored or another report is open. Otherwise it draws the report, reads
 * the choice and restores the focus. Aborting, NIgnored and the two lists carry their values from
 * one call to the next. ZR_AbortVector is the plain form, which draws nothing.
 */
#include "platform/core/debug/Abort.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRSystem.h"
#include "platform/core/ZRThread.h"
#include "platform/core/debug/ZRDebugOut.h"
#include "platform/input/ZRInputManager.h"

#include <execinfo.h>

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace {

constexpr uint32_t kTitleColour = 0xff000000;
constexpr uint32_t kDetailColour = 0xfff0f000;
constexpr uint32_t kHeadingColour = 0xff147800;
constexpr uint32_t kListColour = 0xfff07800;

struct Assertion {
    AbortCode code;
    const char* file;
    uint32_t line;
    const char* function;
    const char* expression;
    char message[512] = {};
};

enum class Choice { Continue, Ignore, Debug };

bool IsIgnored(const char* file, uint32_t line)
{
    for (uint32_t i = 0; i < NIgnored; ++i) {
        if (FileList[i] == file && LineList[i] == line)
            return true;
    }
    return false;
}

void DrawTitle(ZRDebugOut& out, AbortCode code)
{
    constexpr struct {
        int32_t column;
        const char* text;
    } kTitles[] = {{13, "ASSERT!"}, {13, "ASSERT!"}, {7, "VERIFICATION FAILURE!"}, {7, "VERIFICATION FAILURE!"},
                   {14, "ABORT!"},  {14, "TRACE!"},  {10, "Unknown Code"}};
    // A code past the table takes its last entry: 9 becomes index 6, the unknown code.
    const auto& title = kTitles[std::min<size_t>(static_cast<size_t>(code), std::size(kTitles) - 1)];
    out.SetScale(2.0f, 2.0f);
    out.PrintfXY_HAL(title.column, 0, kTitleColour, "%s", title.text);
}

void DrawDetails(ZRDebugOut& out, const Assertion& assertion)
{
    constexpr size_t kLongestFileName = 25;
    std::string_view file = assertion.file;
    // Keeps the end of the path: 40 characters lose their first 15. For a name shorter than 25 the
    // min makes the prefix 0, where a plain subtraction would wrap.
    file.remove_prefix(file.size() - std::min(file.size(), kLongestFileName));

    out.SetScale(1.0f, 1.0f);
    // The tail of a terminated name is itself terminated.
    out.PrintfXY_HAL(0, 4, kDetailColour, "FILE: %s", file.data());
    out.PrintfXY_HAL(0, 5, kDetailColour, "LINE: %d", static_cast<int>(assertion.line));
    out.PrintfXY_HAL(0, 6, kDetailColour, "FUNC: %s", assertion.function);
    out.PrintfXY_HAL(0, 7, kDetailColour, "EXPR: %s", assertion.expression);
    out.PrintfXY_HAL(0, 8, kDetailColour, "MSG: %s", assertion.message);
}

void DrawStackTrace(ZRDebugOut& out)
{
    constexpr int kMostFrames = 17;
    out.SetScale(2.0f, 2.0f);
    out.PrintfXY_HAL(10, 7, kHeadingColour, "Stack Trace");

    // The return addresses come from the system's unwinder, not from a walk along the frame pointers: code built
    // without frame pointers keeps other values in that register, and following them would read arbitrary memory.
    void* frames[kMostFrames];
    const int count = backtrace(frames, kMostFrames);
    out.SetScale(1.0f, 1.0f);
    // The full 17 frames fill rows 16 to 32.
    for (int i = 0; i < count; ++i)
        out.PrintfXY_HAL(10, 16 + i, kListColour, "Addr: %p", frames[i]);
}

void DrawReport(const Assertion& assertion)
{
    ZRDisplay& display = *g_App->display;
    ZRDebugOut& out = *g_App->debugOut;
    // The assertion may have failed in the middle of a frame, which has to end before the report
    // can begin its own.
    if (display.IsInFrame())
        display.EndFrame();

    display.BeginFrame();
    DrawTitle(out, assertion.code);
    DrawDetails(out, assertion);
    DrawStackTrace(out);
    out.SetScale(1.5f, 1.5f);
    out.PrintfXY_HAL(20, 16, kListColour, "A - Continue");
    out.PrintfXY_HAL(20, 17, kListColour, "B - Ignore");
    out.PrintfXY_HAL(20, 18, kListColour, "1 - Debug");
    g_App->font->Render(true);
    out.Update();
    display.EndFrame();
    // The debug output is shared, so it is left at scale 1 and not at the 1.5 of the menu lines.
    out.SetScale(1.0f, 1.0f);
}

// Polls until a button edge arrives. A is tested first and so wins over B and 1 in the same
// update. If the input manager's Update answers false, the wait ends as Continue.
Choice WaitForChoice(ZRInput& focus)
{
    while (g_App->inputManager->Update()) {
        if (focus.GetEdge(0, kButtonA))
            return Choice::Continue;
        if (focus.GetEdge(0, kButtonB))
            return Choice::Ignore;
        if (focus.GetEdge(0, kButton1))
            return Choice::Debug;
        // This wait can last without limit, so the reset and power buttons must be served here;
        // the call may not return.
        g_App->system->Update();
    }
    return Choice::Continue;
}

/// The focus whose remote answers the report, and the one to return to.
struct Focus {
    const char* previous = nullptr;
    ZRInput* answering = nullptr;
};

// The previous focus is recorded before the switch, so it can be restored even if the switch
// fails. In that case answering stays null and nobody is asked.
Focus TakeMainFocus()
{
    Focus focus;
    if (!g_App || !g_App->inputManager)
        return focus;
    ZRInputManager& input = *g_App->inputManager;
    focus.previous = input.GetFocus();
    if (input.SetFocus("Main"))
        focus.answering = input.GetCurrentInput();
    return focus;
}

void RestoreFocus(const Focus& focus)
{
    if (g_App && g_App->inputManager)
        g_App->inputManager->SetFocus(focus.previous);
}

/// Before the font is started there is nothing to draw the report with: drawing would reach services that do not
/// exist yet. The report then continues at once, as it does when no remote can answer.
bool CanDraw()
{
    return g_App && g_App->font && g_App->font->GetHAL();
}

}  // namespace

// Trace returns at once. With any other code the condition never changes, so the calling thread
// stays here for good, yielding on each turn so that others of its priority can run.
void ZR_AbortVector(AbortCode code, const char*, uint32_t, const char*, const char*, const char*, ...)
{
    while (code != AbortCode::Trace)
        ZRThread_Yield(1);
}

void ZR_OnscreenAbortVector(AbortCode code, const char* file, uint32_t line, const char* function,
                            const char* expression, const char* format, ...)
{
    // Taken before the early return below, which therefore has to restore the focus as well.
    const Focus focus = TakeMainFocus();
    Assertion assertion{code, file, line, function, expression};
    if (format) {
        va_list arguments;
        va_start(arguments, format);
        // Text beyond 511 characters is cut, as the last byte holds the terminator. Without a
        // format the message stays empty.
        std::vsnprintf(assertion.message, sizeof assertion.message, format, arguments);
        va_end(arguments);
    }

    // Aborting is true while a report is open, so an assertion that fails during the drawing or
    // the wait ends here and does not start a second report.
    if (Aborting || IsIgnored(file, line)) {
        ZR_DbgDivideByZero = 1;
        return RestoreFocus(focus);
    }

    Aborting = true;
    if (NIgnored < kIgnoredPlaces) {
        // Written ahead of the choice, but IsIgnored looks only at entries below NIgnored. Unless
        // Ignore raises that count, the next report overwrites this one.
        FileList[NIgnored] = file;
        LineList[NIgnored] = line;
    }
    g_InAssert = true;
    // This stands when the report cannot be drawn or has no input to answer it.
    Choice choice = Choice::Continue;
    if (CanDraw()) {
        DrawReport(assertion);
        if (focus.answering)
            choice = WaitForChoice(*focus.answering);
    }

    ZR_DbgDivideByZero = choice == Choice::Debug ? 0 : 1;
    // The list holds eight places: counting a ninth would have the search read past its end.
    if (choice == Choice::Ignore && NIgnored < kIgnoredPlaces)
        ++NIgnored;
    // Cleared before the raise, which may not come back. g_InAssert is still true while the signal
    // is handled.
    Aborting = false;
    if (choice == Choice::Debug)
        std::raise(SIGILL);
    g_InAssert = false;
    RestoreFocus(focus);
}
