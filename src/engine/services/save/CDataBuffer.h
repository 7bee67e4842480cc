#pragma once

#include "platform/core/HeapArray.h"

#include <cstdint>
#include <span>
#include <string_view>

/// The byte in front of each value of save data.
enum class DataTag : uint8_t { Integer = 1, Bool = 2, Enum = 3, Float = 4, String = 5, Object = 8, Color = 9 };

/// Writes big-endian values, tagged or raw, into a block of the main heap that grows as needed. A new buffer has no
/// block.
class CDataBuffer {
public:
    /// Lets go of the block and starts again, empty, in a new one of 1024 bytes.
    void Reset();

    /// Lets go of the block and holds a copy of `bytes` in a new one of exactly their size, written up to its end.
    void ReplaceWith(std::span<const uint8_t> bytes);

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

    /// The length of what has been written.
    uint32_t GetWritePos() const { return m_size; }

    /// Moves to where the next write is to land, so as to write over what is there, or back to the end. It never grows
    /// the block: a place beyond its end is refused, for a write there would land outside it.
    void SetWritePos(uint32_t position);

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
