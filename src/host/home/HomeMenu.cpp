/*
 * Runs the menu's state one frame at a time, without drawing or playing anything itself. Step
 * clears the last sound, moves the highlights, and then either counts down a choice already made
 * or feeds each remote's sample to Point and Press. Those two act through Select and Choose, which
 * leave the sound for the caller to fetch before the next Step.
 */
#include "host/home/HomeMenu.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host {
namespace {

constexpr int kOpeningFrames = 12;
constexpr int kLeavingFrames = 14;
// A newly selected card goes 0, 0.3, 0.51 and so on.
constexpr float kHighlightEasing = 0.3f;  // of the way that is left, in each frame

constexpr HBMSelection kChoices[HomeMenu::kCardCount] = {HBMSelection::Resume, HBMSelection::Restart,
                                                         HBMSelection::Quit};

std::optional<int> CardAt(KPADVec2 point)
{
    // Cards are 148 wide and 182 apart, so they do not overlap, and a point in the gap hits none.
    for (int card = 0; card < HomeMenu::kCardCount; ++card) {
        const KPADVec2 centre = HomeMenu::CardCentre(card);
        if (std::abs(point.x - centre.x) <= HomeMenu::kCardSize.x / 2 &&
            std::abs(point.y - centre.y) <= HomeMenu::kCardSize.y / 2)
            return card;
    }
    return std::nullopt;
}

float Progress(int frames, int total)
{
    return static_cast<float>(std::min(frames, total)) / static_cast<float>(total);
}

}  // namespace

HBMSelection HomeMenu::Step(const HBMControllerData& controllers, float halfWidth)
{
    m_sound = m_frame++ == 0 ? std::optional{MenuSound::Open} : std::nullopt;
    for (int card = 0; card < kCardCount; ++card)
        m_highlights[card] += ((card == m_selected ? 1.0f : 0.0f) - m_highlights[card]) * kHighlightEasing;

    // The choice is withheld until the fourteenth step after it was made, and input is ignored
    // meanwhile.
    if (m_choice != HBMSelection::None)
        return ++m_framesSinceChoice >= kLeavingFrames ? m_choice : HBMSelection::None;

    // The press that opened the menu may still be in the samples.
    for (int32_t channel = 0; channel < kWPADChannels && m_frame > 1; ++channel) {
        if (const KPADStatus* sample = controllers[channel]; sample && m_choice == HBMSelection::None) {
            // Pointing comes first, so that a press in the same sample takes the card just
            // reached.
            Point(channel, *sample, halfWidth);
            Press(sample->buttons.trig);
        }
    }
    return HBMSelection::None;
}

/// A pointer has a say only when it moves, so a mouse that lies still does not get in the d-pad's way.
void HomeMenu::Point(int32_t channel, const KPADStatus& sample, float halfWidth)
{
    if (!sample.dpdValid)
        return;
    // The first valid sample is merely remembered, having nothing to be compared with.
    const std::optional<KPADVec2> before = std::exchange(m_pointers[channel], sample.pos);
    if (before && *before != sample.pos)
        Select(CardAt({sample.pos.x * halfWidth, -sample.pos.y * kHalfHeight}));
}

void HomeMenu::Press(uint32_t buttons)
{
    if (buttons & (kWPADHome | kWPADB | kWPADMinus)) {
        // Choose then replaces any Move sound this sets.
        Select(0);
        Choose(HBMSelection::Resume);
    } else if ((buttons & kWPADA) && m_selected) {
        Choose(kChoices[*m_selected]);
    } else if (buttons & (kWPADLeft | kWPADUp)) {
        // With nothing selected, either direction lands on the first card.
        Select(std::max(m_selected.value_or(0) - 1, 0));
    } else if (buttons & (kWPADRight | kWPADDown)) {
        Select(std::min(m_selected.value_or(-1) + 1, kCardCount - 1));
    }
}

void HomeMenu::Select(std::optional<int> card)
{
    // Losing the highlight, or selecting the same card again, makes no sound.
    if (std::exchange(m_selected, card) != card && card)
        m_sound = MenuSound::Move;
}

void HomeMenu::Choose(HBMSelection choice)
{
    if (m_choice != HBMSelection::None)
        return;
    m_choice = choice;
    m_sound = MenuSound::Choose;
}

float HomeMenu::GetOpened() const
{
    return Progress(m_frame, kOpeningFrames);
}

float HomeMenu::GetLeft() const
{
    return Progress(m_framesSinceChoice, kLeavingFrames);
}

}  // namespace host
