/*
 * Decodes numbers, text and sub-ranges from a byte span through one cursor. Bytes does the bounds
 * check and the advance for the sequential reads, while Seek sets the cursor directly and Slice
 * leaves it alone. Since Require also reports earlier failures, Bytes gives an empty span once an
 * error is set.
 */
#include "platform/util/ByteReader.h"

#include <cstring>

namespace {

constexpr const char* kCutShort = "the file is cut short";
constexpr const char* kBadOffset = "an offset points outside the file";

/// The bytes up to the first zero, or all of them.
std::string_view TextIn(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return "";
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    return {text, strnlen(text, bytes.size())};
}

}  // namespace

int32_t ByteReader::Count(size_t recordSize)
{
    // The sign test comes first, since a negative count would become huge as size_t. With 40 bytes
    // left and 12-byte records, 3 passes and 4 fails.
    const int32_t count = I32();
    const bool fits = count >= 0 && static_cast<size_t>(count) * recordSize <= Remaining();
    return Require(fits, "a count is larger than the file allows") ? count : 0;
}

std::span<const uint8_t> ByteReader::Bytes(size_t size)
{
    if (!Require(size <= Remaining(), kCutShort))
        return {};
    m_position += size;
    return m_bytes.subspan(m_position - size, size);
}

std::string_view ByteReader::String()
{
    const std::string_view text = TextIn(m_bytes.subspan(m_position));
    Skip(text.size() + 1);
    return Ok() ? text : "";
}

std::string_view ByteReader::PaddedString()
{
    const std::string_view text = String();
    // String has consumed the text and its zero. Five letters take 6 bytes, so 2 more complete 8.
    Skip(3 - text.size() % 4);
    return Ok() ? text : "";
}

std::string_view ByteReader::FixedString(size_t size)
{
    return TextIn(Bytes(size));
}

void ByteReader::Seek(size_t position)
{
    if (Require(position <= Size(), kBadOffset))
        m_position = position;
}

ByteReader ByteReader::Slice(size_t offset, size_t size)
{
    // Testing the offset first keeps the subtraction from wrapping.
    if (Require(offset <= Size() && size <= Size() - offset, kBadOffset))
        return ByteReader(m_bytes.subspan(offset, size), m_order);
    ByteReader failed;
    failed.Fail(m_error);
    return failed;
}

bool ByteReader::Fail(const char* reason)
{
    if (Ok())
        m_error = reason;
    return false;
}

uint32_t ByteReader::Unsigned(size_t size)
{
    const std::span<const uint8_t> field = Bytes(size);
    uint32_t value = 0;
    // A failed read leaves the field empty, hence zero.
    for (size_t i = 0; i < field.size(); ++i)
        value = value << 8 | field[m_order == std::endian::big ? i : size - 1 - i];
    return value;
}
