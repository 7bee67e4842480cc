/*
 * Holds the look, the anchors and the selection of a single popup. The setters and public fields
 * only store values, which the next Display picks up. Drawing, input and closing are private and
 * reached through the friend ZRPopups. The selection and the result last from one Display to the
 * next, until Close resets them.
 */
#pragma once

#include "graphics/Color.h"
#include "platform/ui/PopupInfo.h"

#include <cstdint>

class SelectionPulse;
struct Sprite;
class Texture;
class ZRInput;
struct _FontEntry;

/// One popup of ZRPopups. Its user sets its look here, and does everything else through the service.
class PopupItem {
public:
    void SetFont(_FontEntry* font) { m_font = font; }

    void SetTitleColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { m_titleColor = {r, g, b, a}; }
    void SetBodyColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { m_bodyColor = {r, g, b, a}; }
    void SetUnselectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { m_unselectedColor = {r, g, b, a}; }
    void SetSelectedColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { m_selectedColor = {r, g, b, a}; }

    void SetTitleScale(float x, float y, float z) { m_titleScale = {x, y, z}; }
    void SetBodyScale(float x, float y, float z) { m_bodyScale = {x, y, z}; }
    void SetFooterScale(float x, float y, float z) { m_footerScale = {x, y, z}; }
    void SetOptionsScale(float x, float y, float z) { m_optionsScale = {x, y, z}; }

    float wrapAdjust = 200.0f;     ///< The body wraps at the screen's width less this.
    bool selectionCycling = true;  ///< The selected option pulses.
    PopupSounds sounds;

private:
    friend class ZRPopups;

    struct Scale {
        float x = 1.0f, y = 1.0f, z = 1.0f;
    };
    struct Layout;

    // Private, so that popups are made by ZRPopups, which also owns them.
    PopupItem(const char* name, const char* focusName, float width, float height, float centreY, float depth,
              Texture* backdrop, Texture* cursor);

    void Display(const _PopupInfo& info, int32_t pad, SelectionPulse& pulse);
    void Close();

    void Preselect(const _PopupInfo& info);
    Layout DrawTexts(const _PopupInfo& info, SelectionPulse& pulse);
    float UseScale(Scale scale) const;
    void ReadInput(const _PopupInfo& info, const Layout& layout, int32_t pad);
    void Select(int32_t option);
    void Play(const char* sound) const;
    void PlaceSprites(const _PopupInfo& info, const Layout& layout) const;

    // ZRPopups looks the popup up by this string and its focus by the next one, so both must
    // outlive the popup.
    const char* m_name;
    const char* m_focusName;
    ZRInput* m_focus = nullptr;
    // Either sprite may be null, and is then skipped.
    Sprite* m_backdrop = nullptr;
    Sprite* m_cursor = nullptr;
    _FontEntry* m_font = nullptr;

    float m_centreX = 0.0f;
    float m_top;
    // The texts lie at this depth, the cursor at 1 more and the backdrop at 2 more.
    float m_depth;

    Color m_titleColor = Color::Blue;
    // Has no setter, so the footer stays blue.
    Color m_footerColor = Color::Blue;
    Color m_bodyColor = Color::White;
    Color m_unselectedColor = Color::White;
    // While selectionCycling is on, each step of the pulse overwrites this, so the brightness
    // given to the setter does not last.
    Color m_selectedColor = Color::Red;
    Scale m_titleScale, m_bodyScale, m_footerScale, m_optionsScale;

    bool m_preselected = false;
    int32_t m_selected = 0;             ///< By position; the option count while none is.
    int32_t m_chosen = kNoPopupResult;  ///< By position too.
};
