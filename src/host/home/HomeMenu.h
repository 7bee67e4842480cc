#pragma once

#include "host/home/HBM.h"

#include <optional>

namespace host {

enum class MenuSound { Open, Choose, Move };

/// One run of the Home menu: a row of cards, one of which may be highlighted. It counts time in frames.
class HomeMenu {
public:
    static constexpr float kHalfWidth = 304.0f;
    static constexpr float kHalfHeight = 228.0f;

    static constexpr int kCardCount = 3;
    static constexpr KPADVec2 kCardSize{148.0f, 172.0f};
    static constexpr KPADVec2 CardCentre(int card) { return {static_cast<float>(card - 1) * 182.0f, -4.0f}; }

    HBMSelection Step(const HBMControllerData& controllers, float halfWidth);

    /// Begins to leave, unless it has already.
    void Choose(HBMSelection choice);

    // For the picture and the sound. The fractions go from 0 to 1.
    int GetFrame() const { return m_frame; }
    float GetOpened() const;
    float GetLeft() const;
    HBMSelection GetChoice() const { return m_choice; }
    float GetHighlight(int card) const { return m_highlights[card]; }
    std::optional<MenuSound> GetSound() const { return m_sound; }

private:
    void Point(int32_t channel, const KPADStatus& sample, float halfWidth);
    void Press(uint32_t buttons);
    void Select(std::optional<int> card);

    int m_frame = 0;
    std::optional<int> m_selected = 0;
    std::array<float, kCardCount> m_highlights{};
    std::array<std::optional<KPADVec2>, kWPADChannels> m_pointers;
    HBMSelection m_choice = HBMSelection::None;
    int m_framesSinceChoice = 0;
    std::optional<MenuSound> m_sound;
};

}  // namespace host
