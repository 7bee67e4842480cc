#pragma once

#include "platform/core/HeapArray.h"

#include <cstdint>
#include <span>
#include <string_view>

/// The byte in front of each value of save data.
enum class DataTag : uint8_t { Integer = 1, Bool = 2, Enum = 3, Float = 4, String = 5, Object = 8, Color = 9 };

/// Writes big-endian values, tagged or raw, into a block of the main heap that grows as needed.
class CDataBuffer {
public:
    void WriteInteger(int32_t value) { WriteWord(DataTag::Integer, value); }
    void WriteEnum(int32_t value) { WriteWord(DataTag::Enum, value); }
    void WriteFloat(float value);
    void WriteBool(bool value);
    void WriteString(std::string_view text);

    void WriteDataType(DataTag tag) { WriteRawByte(static_cast<uint8_t>(tag)); }
    void WriteRawByte(uint8_t value) { WriteRawData({&value, 1}); }
    void WriteRawInteger(uint32_t value);
    void WriteRawData(std::span<const uint8_t> bytes);

    /// The length and the characters.
    void WriteRawString(std::string_view text);

    /// Fills in a raw integer that was written before its value was known.
    void PatchRawInteger(uint32_t position, uint32_t value);

    uint32_t GetWritePos() const { return m_size; }
    std::span<const uint8_t> GetDataBuffer() const { return {m_block.data(), m_size}; }

    /// False once something could not be written for lack of memory.
    bool IsWhole() const { return m_whole; }

private:
    void WriteWord(DataTag tag, uint32_t word);
    bool MakeRoom(size_t size);

    HeapArray<uint8_t> m_block;
    uint32_t m_size = 0;
    bool m_whole = true;
};
