#pragma once

#include "engine/core/GFunctionSet.h"
#include "engine/objects/interface/GBlurbList.h"

/// A localised string, in the markup of TextMarkup.h, laid out in the object's QuadShape and drawn at its 2DTransform.
/// It is scaled with the object but never turned.
struct GText : GRecord {
    static constexpr const char* m_cSetName = "Text";
    static const GDataSetCallbacks m_callbacks;

    GBlurbList blurbs;
    char key[64] = {};          ///< "strid".
    char block[64] = {};        ///< "blckid".
    GBool floatsAreTimes;       ///< "txtTime": seconds are shown as hours, minutes and seconds.
    int32_t minimumDigits = 0;  ///< "txtZero": integers are filled up with zeros.
    float alpha = 1.0f;         ///< "txtalph".

    GAttributeIndex keyIndex;
    GAttributeIndex blockIndex;
    GAttributeIndex alphaIndex;
};

inline GPools<GText, 2> g_text;

class GFn_Text : public GFunctionSetOf<GText, GSetType::Text, 2> {
public:
    using GFunctionSetOf::GFunctionSetOf;

    void Register();

    /// Loads the string when it has been changed, or has not been found yet. Live values are refreshed where they
    /// stand, so one that grows may reach into its neighbours.
    void Update();
    void Render(IRenderingList& list) const;
    /// Frees the blurbs, their texts and the list's nodes.
    void Destroy() { Data().blurbs.Destroy(); }

    /// Makes the blurbs anew. There are none while the string or the shape is missing.
    void LoadString();

private:
    bool NamesAString() const { return Data().block[0] != '\0' && Data().key[0] != '\0'; }
    void RefreshValues();
};
