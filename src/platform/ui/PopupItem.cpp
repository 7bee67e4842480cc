/*
 * Draws one popup, reads the pad for it and keeps its selection and its result. Display does a
 * whole frame in a fixed order: it preselects an option if that is still due, draws the texts,
 * reads the input and places the two sprites. The Layout that DrawTexts returns carries the
 * measured positions to the last two steps, so the pointer is tested against what was drawn in the
 * same frame. A choice waits in m_chosen until ZRPopups clears it or Close does.
 */
#include "platform/ui/PopupItem.h"

#include "graphics/display/ZRDisplay.h"
#include "graphics/font/ZRFont.h"
#include "graphics/render/RenderTargetContext.h"
#include "graphics/sprite/SpriteList.h"
#include "graphics/sprite/ZRRender2D.h"
#include "platform/audio/ZRAudio.h"
#include "platform/core/ZRApp.h"
#include "platform/core/ZRTimer.h"
#include "platform/input/ZRInputManager.h"
#include "platform/ui/SelectionPulse.h"

#include <algorithm>

namespace {

constexpr uint32_t kSpriteClass = 0x8100;
constexpr float kCursorSize = 16.0f;
constexpr float kCursorGap = 4.0f;
constexpr float kLeading = 10.0f;  // between lines, before scaling
constexpr float kPointerMargin = 10.0f;
constexpr float kBackdropMargin = 10.0f;

/// Null when the 2D layer is full; the popup then does without.
Sprite* AddHiddenSprite(const char* name, float width, float height, Texture* texture)
{
    Sprite* sprite = g_App->render2D->GetSpriteList()->Add(name, kSpriteClass, width, height);
    if (sprite) {
        sprite->SetTexture(texture);
        sprite->visible = false;
    }
    return sprite;
}

}  // namespace

/// Where this frame's texts went.
struct PopupItem::Layout {
    float optionsTop = 0.0f;
    float optionStep = 0.0f;
    float footerStep = 0.0f;  ///< Also the step of the cursor and of the backdrop's height.
    int32_t lineCount = 0;
    ZRFont::Extent options[_PopupInfo::kMaxOptions];

    // With optionsTop at 200 and optionStep at 30, option 2 is at 260.
    float OptionY(int32_t option) const { return optionsTop + optionStep * static_cast<float>(option); }
};

// The height only serves to find the top edge: a centreY of 240 and a height of 200 put it at 140.
// PlaceSprites later sizes the backdrop by the lines drawn, so the popup grows down from there.
PopupItem::PopupItem(const char* name, const char* focusName, float width, float height, float centreY, float depth,
                     Texture* backdrop, Texture* cursor)
    : m_name(name), m_focusName(focusName), m_top(centreY - height / 2), m_depth(depth)
{
    m_focus = g_App->inputManager->CreateNewFocus(focusName);
    m_font = g_App->font->GetCurrentFont();
    m_centreX = g_App->render2D->GetSpriteList()->Get2DRenderTarget()->width / 2;
    m_backdrop = AddHiddenSprite(name, width, height, backdrop);
    m_cursor = AddHiddenSprite("PopCurs", kCursorSize, kCursorSize, cursor);
}

void PopupItem::Display(const _PopupInfo& info, int32_t pad, SelectionPulse& pulse)
{
    // Done once per showing, so that the player's own moves survive the following frames. Close
    // makes it due again.
    if (!m_preselected)
        Preselect(info);
    const Layout layout = DrawTexts(info, pulse);
    // The input comes after the texts, so a move shows in the cursor at once but in the highlight
    // colour one frame later.
    ReadInput(info, layout, pad);
    PlaceSprites(info, layout);
}

void PopupItem::Close()
{
    for (Sprite* sprite : {m_backdrop, m_cursor}) {
        if (sprite)
            sprite->visible = false;
    }
    m_preselected = false;
    m_selected = 0;
    m_chosen = kNoPopupResult;
}

void PopupItem::Preselect(const _PopupInfo& info)
{
    const int8_t* const ids = info.optionIds;
    const int8_t* const found = std::find(ids, ids + info.optionCount, static_cast<int8_t>(info.preselectedId));
    // An id that is not found gives the option count, which stands for no selection: 3 when there
    // are three options. A lone option is taken whatever its id.
    m_selected = info.optionCount == 1 ? 0 : static_cast<int32_t>(found - ids);
    m_preselected = true;
}

/// Answers the height of a line at that scale.
float PopupItem::UseScale(Scale scale) const
{
    // The scale stays set in the font, so each part calls this just before it draws. With a Y
    // advance of 20 and a y scale of 0.5, the step is (20 + 10) * 0.5 = 15.
    g_App->font->SetScale(scale.x, scale.y, scale.z);
    return (g_App->font->GetYAdvance() + kLeading) * scale.y;
}

PopupItem::Layout PopupItem::DrawTexts(const _PopupInfo& info, SelectionPulse& pulse)
{
    ZRFont& font = *g_App->font;
    font.SetFont(m_font);
    font.SetColor(m_titleColor);
    font.SetFormatting(kTextCentre);
    const float titleStep = UseScale(m_titleScale);
    font.Draw(info.title, m_centreX, m_top + titleStep / 2, m_depth);

    float screenWidth = static_cast<float>(g_App->display->GetWidth());
    // A target narrower than the display decides the wrap. At a width of 640 and the default
    // wrapAdjust, the body wraps at 440.
    if (const _RenderTargetContext* target = font.Get2DRenderTarget())
        screenWidth = std::min(screenWidth, target->width);
    font.SetColor(m_bodyColor);
    font.SetFormatting(kTextCentre | kTextWrap);
    font.SetWrapLen(screenWidth - wrapAdjust);
    const float bodyStep = UseScale(m_bodyScale);
    font.Draw(info.body, m_centreX, m_top + 2 * bodyStep, m_depth);

    Layout layout;
    // Asked between the body's Draw and the first option's, because the options are placed
    // relative to the body. Two body lines at a step of 20 start them 3 * 20 = 60 below GetLastY.
    layout.lineCount = font.GetLastLineCount();
    layout.optionsTop = font.GetLastY() + bodyStep * static_cast<float>(layout.lineCount + 1);
    layout.optionStep = UseScale(m_optionsScale);
    for (int32_t i = 0; i < info.optionCount; ++i) {
        // At most one option matches, so this popup moves the pulse one step per frame. The result
        // is stored, and is the input of the next step.
        if (i == m_selected && selectionCycling)
            m_selectedColor = pulse.Advance(m_selectedColor, g_App->timer->GetTimeInSeconds());
        font.SetColor(i == m_selected ? m_selectedColor : m_unselectedColor);
        font.Draw(info.options[i], m_centreX, layout.OptionY(i), m_depth);
        layout.options[i] = font.GetLastLineExtents(0);
    }

    // The footer's place counts as a line even when it stays empty.
    layout.footerStep = UseScale(m_footerScale);
    layout.lineCount += info.optionCount + 1;
    if (info.footer[0] != '\0') {
        font.SetColor(m_footerColor);
        font.Draw(info.footer, m_centreX, font.GetLastY() + 2 * layout.optionStep, m_depth);
        ++layout.lineCount;
    }
    return layout;
}

void PopupItem::ReadInput(const _PopupInfo& info, const Layout& layout, int32_t pad)
{
    ZRInputManager& input = *g_App->inputManager;
    // While the pointer is sampled, button A counts only with the pointer on an option. Otherwise
    // it counts wherever the selection is.
    bool mayAccept = true;
    if (input.pads[pad].pointerSampling) {
        int32_t pointerX = 0, pointerY = 0;
        input.GetPointerXY(pad, &pointerX, &pointerY);
        mayAccept = false;
        // Stops at the first hit, so the earlier option wins where two margins overlap.
        for (int32_t i = 0; i < info.optionCount && !mayAccept; ++i) {
            const float x = static_cast<float>(pointerX) - m_centreX;
            const float y = static_cast<float>(pointerY) - layout.OptionY(i);
            mayAccept = x >= -kPointerMargin && x <= layout.options[i].width + kPointerMargin && y >= -kPointerMargin &&
                        y <= layout.options[i].height + kPointerMargin;
            // Set directly and not through Select, so that hovering plays no sound.
            if (mayAccept)
                m_selected = i;
        }
    }

    // The selection stops at both ends and does not wrap. With three options and none selected,
    // m_selected is 3: Up then takes option 2, and Down does nothing.
    if ((m_focus->GetEdge(pad, kButtonUp) || m_focus->GetAnalogAsDigital(pad, kStickUp)) && m_selected > 0)
        Select(m_selected - 1);
    if ((m_focus->GetEdge(pad, kButtonDown) || m_focus->GetAnalogAsDigital(pad, kStickDown)) &&
        m_selected < info.optionCount - 1)
        Select(m_selected + 1);
    // The test against the count keeps an empty selection from being accepted, so m_chosen is a
    // valid index into the option ids.
    if (mayAccept && m_focus->GetEdge(pad, kButtonA) && m_selected < info.optionCount) {
        m_chosen = m_selected;
        Play(sounds.accept);
    }
}

void PopupItem::Select(int32_t option)
{
    m_selected = option;
    Play(sounds.move);
}

void PopupItem::Play(const char* sound) const
{
    if (sounds.bank && sound)
        g_App->audio->PlaySFXBank(sounds.bank, sound, false, false, nullptr, -1.0f);
}

void PopupItem::PlaceSprites(const _PopupInfo& info, const Layout& layout) const
{
    const ZRFont& font = *g_App->font;
    if (m_cursor) {
        // Without a selection m_selected equals the count, and there is no measured extent to
        // place the cursor by.
        m_cursor->visible = m_selected < info.optionCount;
        if (m_cursor->visible) {
            const float x = m_centreX - layout.options[m_selected].width / 2 - kCursorGap - m_cursor->width;
            const float row = layout.optionsTop + static_cast<float>(m_selected) * layout.footerStep;
            // The scale read here is the footer's, the last one that DrawTexts set.
            m_cursor->SetPosition(x, row + font.GetHeight() * font.GetScale().y / 4, m_depth + 1);
        }
    }

    if (m_backdrop) {
        const float width = std::max(font.GetWidestLine() + layout.footerStep, font.GetWrapLen());
        m_backdrop->SetPosition(m_centreX - width / 2, m_top, m_depth + 2);
        m_backdrop->SetWidth(width + kBackdropMargin);
        // Two body lines, two options and a footer make a lineCount of 2 + 2 + 1 + 1 = 6, so the
        // backdrop is 9 footer steps high.
        m_backdrop->SetHeight(layout.footerStep * static_cast<float>(layout.lineCount + 3));
        m_backdrop->visible = true;
    }
}
