#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace disc {

/// The contents of a file.
using Bytes = std::vector<uint8_t>;

/// Lays out a file field by field. What does not fit its field throws std::invalid_argument.
class ByteWriter {
public:
    explicit ByteWriter(std::endian order = std::endian::big) : m_order(order) {}

    /// Each takes a signed or an unsigned number of its width.
    ByteWriter& U8(int64_t value) { return Number(value, 1); }
    ByteWriter& U16(int64_t value) { return Number(value, 2); }
    ByteWriter& U32(int64_t value) { return Number(value, 4); }
    ByteWriter& F32(float value) { return U32(std::bit_cast<uint32_t>(value)); }

    ByteWriter& Raw(std::span<const uint8_t> bytes);
    ByteWriter& Zeros(size_t count);

    /// A text and its terminator.
    ByteWriter& String(std::string_view text);

    /// As String, padded with zeros to a multiple of four bytes.
    ByteWriter& PaddedString(std::string_view text);

    /// A text and its terminator in a field of `size` bytes.
    ByteWriter& FixedString(std::string_view text, size_t size);

    /// Zeros up to the next multiple of `alignment`, or up to `position`.
    ByteWriter& Align(size_t alignment);
    ByteWriter& PadTo(size_t position);

    /// Overwrites a field that was written before its value was known.
    void PatchU16(size_t position, int64_t value) { Patch(position, value, 2); }
    void PatchU32(size_t position, int64_t value) { Patch(position, value, 4); }

    size_t Size() const { return m_bytes.size(); }
    const Bytes& Data() const { return m_bytes; }

private:
    ByteWriter& Number(int64_t value, size_t size);
    void Patch(size_t position, int64_t value, size_t size);

    Bytes m_bytes;
    std::endian m_order;
};

}  // namespace disc
