/*
 * Builds a file in memory by appending to one vector; the appending calls return the writer, so
 * that fields chain. A number is appended as zeros and then filled in by Patch, which also serves
 * fields whose value comes later, so both share one range check and one byte order. Texts all pass
 * through FixedString.
 */
#include "disc/formats/ByteWriter.h"

#include <stdexcept>
#include <string>

namespace disc {

ByteWriter& ByteWriter::Raw(std::span<const uint8_t> bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::Zeros(size_t count)
{
    m_bytes.resize(Size() + count);
    return *this;
}

ByteWriter& ByteWriter::String(std::string_view text)
{
    return FixedString(text, text.size() + 1);
}

ByteWriter& ByteWriter::PaddedString(std::string_view text)
{
    // Three letters take 4 bytes and four take 8, so the terminator always has room.
    return FixedString(text, text.size() / 4 * 4 + 4);
}

ByteWriter& ByteWriter::FixedString(std::string_view text, size_t size)
{
    // A text of exactly `size` is refused too, since its terminator would not fit.
    if (text.size() >= size) {
        throw std::invalid_argument('"' + std::string(text) + "\" is longer than " + std::to_string(size - 1) +
                                    " characters");
    }
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return Zeros(size - text.size());
}

ByteWriter& ByteWriter::Align(size_t alignment)
{
    // The outer remainder turns a whole step into none: at 64 bytes, an alignment of 32 adds 0.
    return Zeros((alignment - Size() % alignment) % alignment);
}

ByteWriter& ByteWriter::PadTo(size_t position)
{
    // Without this check the unsigned difference below would wrap to a huge count.
    if (position < Size())
        throw std::invalid_argument("the data has already run past offset " + std::to_string(position));
    return Zeros(position - Size());
}

ByteWriter& ByteWriter::Number(int64_t value, size_t size)
{
    Zeros(size);
    Patch(Size() - size, value, size);
    return *this;
}

void ByteWriter::Patch(size_t position, int64_t value, size_t size)
{
    // One byte takes -128 to 255, which covers signed and unsigned alike. `size` must stay below 8
    // for the shift to be valid.
    const int64_t range = int64_t{1} << 8 * size;
    if (value >= range || value < -range / 2)
        throw std::invalid_argument(std::to_string(value) + " does not fit in " + std::to_string(8 * size) + " bits");
    for (size_t i = 0; i < size; ++i)
        m_bytes.at(position + (m_order == std::endian::big ? size - 1 - i : i)) = static_cast<uint8_t>(value >> 8 * i);
}

}  // namespace disc
