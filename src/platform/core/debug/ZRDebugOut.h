#pragma once

#include "platform/core/HeapArray.h"

#include <cstdint>
#include <span>

class ZRInput;

/// Text in the debug font, for screens that cannot count on anything having been loaded.
class ZRDebugOut {
public:
    /// Takes the focus "DebugMenu", and room in the main heap for the text of `panes` panes and one more, all empty.
    void Init(uint32_t panes);

    /// Gives the focus and the room back.
    void Shutdown();

    bool IsEnabled() const { return m_enabled; }
    ZRInput* GetFocus() const { return m_focus; }
    uint32_t GetPaneCount() const { return m_paneCount; }
    int32_t GetCurrentPane() const { return m_currentPane; }

    /// The pane that debug text goes to; Init makes it the first.
    static inline int32_t s_DebugCurPane = 0;

    /// The text has been drawn by the time it is printed, so there is nothing left to do here.
    void Update() {}

    /// Sets the debug font's scale, and remembers it.
    void SetScale(float x, float y);
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }

    /// The room for the panes' text, zeroed by Init.
    std::span<const uint8_t> GetTextStorage() const { return {m_text.data(), m_text.size()}; }

    /// A word for each cell of a text line, -1 while the cell is empty.
    std::span<const int32_t> GetCellTable() const { return {m_cells.data(), m_cells.size()}; }

    /// Draws up to 511 characters, at a position in cells of the current scale.
    [[gnu::format(printf, 5, 6)]] void PrintfXY_HAL(int32_t x, int32_t y, uint32_t colour, const char* format, ...);

private:
    bool m_enabled = false;
    ZRInput* m_focus = nullptr;
    uint32_t m_paneCount = 0;
    int32_t m_currentPane = 0;
    float m_scaleX = 0.0f;
    float m_scaleY = 0.0f;
    HeapArray<uint8_t> m_text;
    HeapArray<int32_t> m_cells;
};
