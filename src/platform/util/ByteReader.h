#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

/// Decodes the fields of a file image, and never reads outside it.
///
/// Failure is sticky: after a read past the end, or a Fail, every read gives zero or nothing. A loader can therefore
/// read a whole record and ask Ok once. The bytes are not copied, so they must outlive the reader and its views.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> bytes, std::endian order = std::endian::big)
        : m_bytes(bytes), m_order(order)
    {}
    ByteReader(const void* data, size_t size, std::endian order = std::endian::big)
        : ByteReader({static_cast<const uint8_t*>(data), size}, order)
    {}

    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    uint32_t U32() { return Unsigned(4); }
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }

    /// A 32-bit count of records of at least `recordSize` bytes each. Fails unless that many can still follow, so the
    /// result is safe to loop over and to allocate for.
    int32_t Count(size_t recordSize);

    /// The next `size` bytes as they are.
    std::span<const uint8_t> Bytes(size_t size);

    /// A text and its terminator. The view is followed by that terminator, also after a failure, so its data() is a
    /// C string.
    std::string_view String();

    /// As String, in a field that is padded to a multiple of four bytes.
    std::string_view PaddedString();

    /// The text in a field of `size` bytes. One that fills its field has no terminator.
    std::string_view FixedString(size_t size);

    void Skip(size_t size) { Bytes(size); }
    void Seek(size_t position);

    /// Skips to the next multiple of `alignment` from the start.
    void Align(size_t alignment) { Skip((alignment - m_position % alignment) % alignment); }

    /// A reader of its own for `size` bytes at `offset` from the start. If they are not all there, both readers fail.
    ByteReader Slice(size_t offset, size_t size);

    size_t Position() const { return m_position; }
    size_t Size() const { return m_bytes.size(); }
    size_t Remaining() const { return m_bytes.size() - m_position; }

    /// Marks the file as damaged. `reason` is a literal that completes "FILE: ..."; the first one is kept.
    /// Always false, so that a loader can return it.
    bool Fail(const char* reason);

    /// Fails for that reason unless the condition holds, and tells whether all is still well.
    bool Require(bool condition, const char* reason) { return condition ? Ok() : Fail(reason); }

    bool Ok() const { return m_error == nullptr; }

    /// Why reading failed; null while it has not.
    const char* Error() const { return m_error; }

private:
    uint32_t Unsigned(size_t size);

    std::span<const uint8_t> m_bytes;
    size_t m_position = 0;
    std::endian m_order = std::endian::big;
    const char* m_error = nullptr;
};
