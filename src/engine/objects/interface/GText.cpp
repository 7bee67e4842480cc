/*
 * Turns a localised string into placed blurbs and draws them. LoadString fetches the markup, has
 * it parsed, fills in the live values and only then lays everything out, because the layout
 * measures the texts. Later updates just rewrite the live values, as long as there are blurbs and
 * neither key nor block changes. Render applies the 2DTransform's position and scale to the stored
 * places, so moving the object needs no new layout.
 */
#include "engine/objects/interface/GText.h"

#include "engine/core/GSceneRoot.h"
#include "engine/core/transform/G2DTransform.h"
#include "engine/objects/interface/TextLayout.h"
#include "engine/objects/interface/TextMarkup.h"
#include "engine/services/IMidLayer.h"
#include "engine/services/render/IRenderingList.h"
#include "engine/services/text/IStringMan.h"
#include "platform/util/String.h"

#include <algorithm>

namespace {

void GText_Register(GObject& object, GDataSet& set)
{
    GFn_Text(object, set).Register();
}

void GText_Update(GObject& object, GDataSet& set, float, SEngineTime, bool)
{
    GFn_Text(object, set).Update();
}

bool GText_Render(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum&, int32_t, bool)
{
    GFn_Text(object, set).Render(list);
    return true;
}

void GText_Destroy(GObject& object, GDataSet& set)
{
    GFn_Text(object, set).Destroy();
}

// Hours do not wrap into days: 3725 seconds give 01:02:05, and 90000 give 25:00:00.
void FormatTime(std::span<char> out, int32_t seconds)
{
    std::snprintf(out.data(), out.size(), "%.2d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

/// The text is empty when there is no attribute, or it is of a kind that cannot be shown.
void FormatValue(std::span<char> out, const GAttribute* attribute, const GText& format)
{
    // The size of "-" is 2, which leaves room for a sign and the terminating zero beside the
    // padded digits.
    constexpr int32_t kMostDigits = _GTEXT_BLURB::kValueSize - sizeof "-";

    switch (attribute ? attribute->GetKind() : GAttributeType::None) {
    case GAttributeType::Int:
        // With a minimum of 3 digits, 7 becomes 007 and -7 becomes -007. The minimum is at least
        // 1, because a precision of 0 would print nothing at all for the value 0.
        std::snprintf(out.data(), out.size(), "%.*d", std::clamp(format.minimumDigits, 1, kMostDigits),
                      attribute->GetInt());
        break;
    case GAttributeType::Float:
        if (format.floatsAreTimes)
            FormatTime(out, Saturate(attribute->GetFloat()));
        else
            std::snprintf(out.data(), out.size(), "%.2f", attribute->GetFloat());
        break;
    case GAttributeType::Bool:
        String::Copy(out, attribute->GetInt() ? "TRUE" : "FALSE");
        break;
    case GAttributeType::Text:
        String::Copy(out, attribute->value.GetText());
        break;
    default:
        out[0] = '\0';
    }
}

}  // namespace

const GDataSetCallbacks GText::m_callbacks = {
    .Register = GText_Register,
    .Update = GText_Update,
    .Render = GText_Render,
    .GetPriority = GFn_Text::GetPriority,
    .Destroy = GText_Destroy,
};

void GFn_Text::Register()
{
    GText& text = Data();
    text.blurbs.Init(Object().GetRoot()->GetHooks());
    text.keyIndex = Bind("strid", text.key);
    text.blockIndex = Bind("blckid", text.block);
    text.alphaIndex = Bind("txtalph", text.alpha);
    // These two keep no index, since each refresh of the values reads them anew and a change needs
    // no other work.
    Bind("txtTime", text.floatsAreTimes);
    Bind("txtZero", text.minimumDigits);
}

void GFn_Text::Update()
{
    const GText& text = Data();
    // Both are taken before the test below, where || would skip the second and leave its change to
    // cause another load.
    const bool keyChanged = TakeChanged(text.keyIndex);
    const bool blockChanged = TakeChanged(text.blockIndex);
    TakeChanged(text.alphaIndex);

    // An empty list counts as not loaded, so the lookup is repeated at each update until it yields
    // a blurb.
    if (keyChanged || blockChanged || text.blurbs.GetCount() == 0)
        LoadString();
    else
        RefreshValues();
}

void GFn_Text::LoadString()
{
    GText& text = Data();
    text.blurbs.Clear();

    const char* markup = NamesAString() ? IMidLayer::connectToStringMan().GetString(text.block, text.key) : nullptr;
    const GFn_Shape shape(Object());
    if (!markup || !shape)
        return;
    ParseTextMarkup(markup, *Object().GetRoot(), text.blurbs);
    RefreshValues();
    LayOutText(text.blurbs, shape.Data().corners);
}

void GFn_Text::RefreshValues()
{
    for (const _GTEXT_BLURB& blurb : Data().blurbs) {
        if (blurb.IsLive()) {
            // A missing source or attribute gives null, which FormatValue turns into an empty
            // text. The text of a live blurb must have room for kValueSize characters, however
            // short its present value.
            const GAttribute* attribute = blurb.source ? blurb.source->GetAttribute(blurb.attribute) : nullptr;
            FormatValue({blurb.text, _GTEXT_BLURB::kValueSize}, attribute, Data());
        }
    }
}

void GFn_Text::Render(IRenderingList& list) const
{
    GText& text = Data();
    const GFn_2DTransform transform(Object());
    // Written this way round, the test on alpha also rejects a NaN.
    if (!list.IsFirstList() || !(text.alpha > 0.0f) || !transform || !NamesAString())
        return;

    const Vector3 origin = transform.GetOrientation_Final()[2];
    const Vector2 scale = transform.GetScale();
    for (const _GTEXT_BLURB& blurb : text.blurbs) {
        // The shape had no room for this blurb or any after it. They have no place of their own, so they are not
        // drawn, not even a live value, which is refreshed all the same.
        if (!blurb.placed)
            break;
        // Places are relative to the object and scaled about its origin: with the origin at (100,
        // 50) and a scale of 2, a blurb at (-32, 8) is drawn at (36, 66).
        const Vector2 position{origin.x + blurb.position.x * scale.x, origin.y + blurb.position.y * scale.y};
        list.AddRenderingObject_Text(blurb.text, position, transform.getPriority() + 1,
                                     {.font = blurb.style.font,
                                      .formatting = blurb.style.formatting,
                                      .color = WithOpacity(blurb.style.color, text.alpha),
                                      .scale = scale * blurb.style.scale});
    }
}
