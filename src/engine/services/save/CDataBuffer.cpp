/*
 * Appends values to one block of memory, most significant byte first. The other writers all end in
 * WriteRawData, which gets space from MakeRoom and then moves the write position, so growth and
 * failure are handled in one place. After a failed allocation nothing more is written until Reset
 * or ReplaceWith starts again.
 */
#include "engine/services/save/CDataBuffer.h"

#include "platform/core/ZRApp.h"
#include "platform/util/Align.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

constexpr size_t kGrowth = 1024;

// 0x01020304 becomes 1, 2, 3, 4: each cast keeps the low eight bits of the shifted word.
std::array<uint8_t, 4> BigEndian(uint32_t word)
{
    const auto byte = [word](int shift) { return static_cast<uint8_t>(word >> shift); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

}  // namespace

void CDataBuffer::Reset()
{
    m_block = {};
    m_block = {g_App->GetMainHeap(), kGrowth};
    m_size = 0;
    m_whole = static_cast<bool>(m_block);
}

void CDataBuffer::ReplaceWith(std::span<const uint8_t> bytes)
{
    // The old block goes first, so that the heap need not hold both. `bytes` must therefore not
    // point into this buffer.
    m_block = {};
    m_block = {g_App->GetMainHeap(), bytes.size()};
    m_whole = bytes.empty() || static_cast<bool>(m_block);
    m_size = m_whole ? bytes.size() : 0;
    if (m_whole)
        std::ranges::copy(bytes, m_block.data());
}

void CDataBuffer::SetWritePos(uint32_t position)
{
    if (position <= m_block.size())
        m_size = position;
}

void CDataBuffer::WriteFloat(float value)
{
    WriteWord(DataTag::Float, std::bit_cast<uint32_t>(value));
}

void CDataBuffer::WriteBool(bool value)
{
    WriteDataType(DataTag::Bool);
    WriteRawByte(value);
}

void CDataBuffer::WriteString(std::string_view text)
{
    WriteDataType(DataTag::String);
    WriteRawString(text);
}

void CDataBuffer::WriteRawInteger(uint32_t value)
{
    WriteRawData(BigEndian(value));
}

void CDataBuffer::WriteRawData(std::span<const uint8_t> bytes)
{
    m_whole = m_whole && MakeRoom(bytes.size());
    if (!m_whole)
        return;
    std::ranges::copy(bytes, m_block.data() + m_size);
    m_size += bytes.size();
}

void CDataBuffer::WriteRawString(std::string_view text)
{
    WriteRawInteger(text.size());
    WriteRawData({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void CDataBuffer::WriteWord(DataTag tag, uint32_t word)
{
    WriteDataType(tag);
    WriteRawInteger(word);
}

// Grows by the request rounded up: a block of 1024 with 1020 written, asked for 8 more, becomes
// 2048.
bool CDataBuffer::MakeRoom(size_t size)
{
    if (m_size + size <= m_block.size())
        return true;
    HeapArray<uint8_t> larger(g_App->GetMainHeap(), m_block.size() + AlignUp(size, kGrowth));
    if (!larger)
        return false;
    // Only what lies before the write position is carried over.
    std::ranges::copy(GetDataBuffer(), larger.data());
    m_block = std::move(larger);
    return true;
}
