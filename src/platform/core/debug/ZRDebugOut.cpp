/*
 * Sets up and releases the debug font's text panes, and draws formatted text straight away through
 * the application's font. Init must come before Shutdown, because it takes the focus that Shutdown
 * deletes by the same name.
 */
#include "platform/core/debug/ZRDebugOut.h"

#include "graphics/font/ZRFont.h"
#include "platform/core/ZRApp.h"
#include "platform/input/ZRInputManager.h"
#include "platform/util/Align.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr const char* kFocusName = "DebugMenu";
constexpr size_t kPaneTextSize = 6400;  // bytes
constexpr size_t kCellCount = 80;
constexpr int32_t kEmptyCell = -1;

}  // namespace

void ZRDebugOut::Init(uint32_t panes)
{
    m_enabled = true;
    m_focus = g_App->inputManager->CreateNewFocus(kFocusName);
    m_paneCount = panes;
    m_currentPane = 0;
    s_DebugCurPane = 0;
    // The extra pane is part of the size: two panes give (2 + 1) * 6400 = 19200 bytes.
    m_text = HeapArray<uint8_t>(g_App->mainHeap, AlignUp((size_t{panes} + 1) * kPaneTextSize, 4));
    std::ranges::fill(m_text, 0);
    m_cells = HeapArray<int32_t>(g_App->mainHeap, kCellCount);
    std::ranges::fill(m_cells, kEmptyCell);
}

void ZRDebugOut::Shutdown()
{
    g_App->inputManager->DeleteFocus(kFocusName);
    m_focus = nullptr;
    m_text = {};
    m_cells = {};
}

void ZRDebugOut::SetScale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
    g_App->font->DSetScale(x, y);
}

void ZRDebugOut::PrintfXY_HAL(int32_t x, int32_t y, uint32_t colour, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to 511 characters and a terminator, so it cannot overrun the buffer.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);

    g_App->font->DSetColor(colour);
    g_App->font->DPrintfXY(text, static_cast<float>(x), static_cast<float>(y));
}
