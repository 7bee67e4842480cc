#include "engine/objects/interface/TextMarkup.h"

#include "engine/core/GSceneRoot.h"
#include "engine/objects/interface/GBlurbList.h"
#include "engine/services/IFontMan.h"
#include "engine/services/IMidLayer.h"
#include "platform/util/String.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

constexpr int32_t kItalicFormat = 0;

constexpr struct {
    std::string_view word;
    GAlignment alignment;
} kAlignments[] = {
    {"left", GAlignment::Left},
    {"right", GAlignment::Right},
    {"center", GAlignment::Center},
    {"justify", GAlignment::Justify},
};

/// Removes the prefix, if the text starts with it.
bool Consume(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

/// Removes a field and the character that ends it, and gives the field.
std::string_view TakeField(std::string_view& text, std::string_view enders)
{
    const std::string_view field = text.substr(0, text.find_first_of(enders));
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    return field;
}

/// The length of the tag, value reference or run of plain text that the markup starts with; -1 at its end.
int32_t _GetTokenLength(std::string_view markup)
{
    if (markup.empty())
        return -1;
    size_t length = markup.find_first_of("[{");
    if (length == 0) {
        const size_t closer = markup.find(markup.front() == '[' ? ']' : '}');
        length = closer == markup.npos ? markup.size() : closer + 1;
    }
    return static_cast<int32_t>(std::min(length, markup.size()));
}

/// Removes a tag, a value reference or a run of plain text.
std::string_view TakeToken(std::string_view& markup)
{
    const std::string_view token = markup.substr(0, static_cast<size_t>(std::max(_GetTokenLength(markup), 0)));
    markup.remove_prefix(token.size());
    return token;
}

/// The number that the text starts with, or 0.
int32_t ReadDecimal(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
    int32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

/// Each digit counts 16 times as much as the one after it. Empty when one is not hexadecimal.
std::optional<uint32_t> AHexToI(std::string_view digits)
{
    uint32_t number = 0;
    for (const char digit : digits) {
        const int lower = std::tolower(static_cast<unsigned char>(digit));
        if (!std::isxdigit(lower))
            return std::nullopt;
        number = number * 16 + static_cast<uint32_t>(std::isdigit(lower) ? lower - '0' : lower - 'a' + 10);
    }
    return number;
}

/// The opaque colour of the six hexadecimal digits that the text starts with: red, green and blue.
std::optional<uint32_t> ReadColor(std::string_view text)
{
    constexpr size_t kDigits = 6;
    if (text.size() < kDigits)
        return std::nullopt;
    const std::optional<uint32_t> red = AHexToI(text.substr(0, 2));
    const std::optional<uint32_t> green = AHexToI(text.substr(2, 2));
    const std::optional<uint32_t> blue = AHexToI(text.substr(4, 2));
    if (!red || !green || !blue)
        return std::nullopt;
    return *red << 24 | *green << 16 | *blue << 8 | 0xFF;
}

void HandleTag(std::string_view tag, _GTEXT_BLURB& blurb, const IFontMan& fonts)
{
    GTextStyle& style = blurb.style;
    if (Consume(tag, "[align=\"")) {
        for (const auto& [word, alignment] : kAlignments) {
            if (tag.starts_with(word))
                style.alignment = alignment;
        }
    } else if (Consume(tag, "[size=")) {
        constexpr size_t kLongestSize = 15;
        style.size = ReadDecimal(tag.substr(0, std::min(tag.find(']'), kLongestSize)));
    } else if (Consume(tag, "[font=\"")) {
        String::Copy(style.font, TakeField(tag, "\"]"));
    } else if (Consume(tag, "[color=")) {
        style.color = ReadColor(tag).value_or(style.color);
    } else if (tag == "[i]") {
        style.formatting |= fonts.GetFormatFromMap(kItalicFormat);
    } else if (tag == "[/i]") {
        style.formatting &= ~fonts.GetFormatFromMap(kItalicFormat);
    } else if (tag == "[p]") {
        blurb.newLine = true;
    }
}

/// Makes the blurb live, if the reference names an attribute that exists.
void HandleAttrib(std::string_view reference, _GTEXT_BLURB& blurb, GSceneRoot& ownRoot)
{
    Consume(reference, "{");
    const std::string_view rootName = TakeField(reference, "|");
    const std::string_view objectName = TakeField(reference, "|");
    const std::string_view attributeName = TakeField(reference, "}");

    const GSceneRoot* root = rootName == ownRoot.GetName() ? &ownRoot : ownRoot.GetSibling(rootName);
    GObject* object = root ? root->GetObj(objectName) : nullptr;
    if (object && object->HasAttribute(attributeName)) {
        blurb.source = object;
        String::Copy(blurb.attribute, attributeName);
    }
}

}  // namespace

void ParseTextMarkup(std::string_view markup, GSceneRoot& root, GBlurbList& blurbs)
{
    const IFontMan& fonts = IMidLayer::connectToFontMan();
    _GTEXT_BLURB pending;
    while (!markup.empty()) {
        const std::string_view token = TakeToken(markup);
        if (token.front() == '[' && token.back() == ']') {
            HandleTag(token, pending, fonts);
            continue;
        }

        // A value selects no font: it is scaled by the height of whichever was used last.
        const bool isValue = token.front() == '{' && token.back() == '}';
        if (isValue)
            HandleAttrib(token, pending, root);
        else
            fonts.SetFont(pending.style.font);
        pending.style.scale = static_cast<float>(pending.style.size) / static_cast<float>(fonts.GetHeight());

        if (!blurbs.Append(pending, isValue ? "" : token))
            return;
        pending = {.style = pending.style};
    }
}
