#include "base/Echo.h"

#include <cstdint>
#include <cstdio>

namespace base {
namespace {

constexpr size_t kLongestEcho = 160;                // bytes of the text, which the escapes may make longer
constexpr size_t kEndKept = kLongestEcho / 2;       // of a longer text, at either end
constexpr char32_t kFirstPrintableAbove127 = 0xA0;  // below it lie DEL and the second set of control codes

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

/// The length of the printable UTF-8 character at the front of `text`, or 0 if there is none.
size_t PrintableCharacterLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead >= 0x20 && lead < 0x7F)
        return 1;
    const size_t length = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || length > text.size())
        return 0;
    char32_t character = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte))
            return 0;
        character = character << 6 | (byte & 0x3F);
    }
    // Each character has one spelling: the shortest.
    constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < kLeastOfLength[length] || character > 0x10FFFF || surrogate || character < kFirstPrintableAbove127)
        return 0;
    return length;
}

/// With `quoted`, a backslash or a double quote takes a backslash before it: the text stands between quotes, and an
/// escape of its own would read as one of ours.
void AppendEscaped(std::string& out, std::string_view text, bool quoted)
{
    while (!text.empty()) {
        const size_t length = PrintableCharacterLength(text);
        if (quoted && length == 1 && (text[0] == '\\' || text[0] == '"'))
            out += '\\';
        if (length > 0) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[0]));
        out += escape;
        text.remove_prefix(1);
    }
}

}  // namespace

std::string Echo(std::string_view text)
{
    std::string out;
    if (text.size() <= kLongestEcho) {
        AppendEscaped(out, text, true);
        return out;
    }
    AppendEscaped(out, text.substr(0, kEndKept), true);
    out += "...";
    AppendEscaped(out, text.substr(text.size() - kEndKept), true);
    return out;
}

std::string EchoLine(std::string_view line)
{
    std::string out;
    AppendEscaped(out, line, false);
    return out;
}

}  // namespace base
