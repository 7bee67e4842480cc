#pragma once

#include "platform/ui/PopupItem.h"
#include "platform/ui/SelectionPulse.h"

#include <cstdint>
#include <memory>
#include <vector>

/// Modal message boxes: a title, a wrapped text, a column of options and a footer over a backdrop.
///
/// A user gives its popup the controllers with SetFocus, calls DisplayPopup in every frame until GetPopupResult has an
/// answer, then calls ClosePopup and RestoreFocus. A name that no popup has does nothing.
class ZRPopups {
public:
    bool Init();

    /// A hidden popup, centred across the screen, with an input focus of its own. Null before Init.
    /// Neither name is copied.
    PopupItem* CreatePopup(const char* name, const char* focusName, float width, float height, float centreY,
                           float depth, Texture* backdrop, Texture* cursor);

    /// Deletes the popup and its focus.
    bool Delete(PopupItem* item);

    bool SetFocus(const char* name);

    /// Gives the controllers back to whoever had them at SetFocus. A worker thread may call this.
    bool RestoreFocus(const char* name);

    /// Draws the popup's texts for this frame and reads the listening pad. The backdrop stays until ClosePopup.
    void DisplayPopup(const char* name, const _PopupInfo& info);

    /// Hides the popup, and forgets its selection and its result.
    void ClosePopup(const char* name);

    /// The id of the option that the player has accepted, or kNoPopupResult.
    int32_t GetPopupResult(const char* name, const _PopupInfo& info) const;
    void ClearPopupResult(const char* name);

    void SetPopupBackdropColor(const char* name, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    int32_t listeningPad = 0;  ///< Whose buttons and pointer every popup reads.

private:
    PopupItem* Find(const char* name) const;

    std::vector<std::unique_ptr<PopupItem>> m_popups;
    SelectionPulse m_pulse;
    bool m_initialised = false;
};
