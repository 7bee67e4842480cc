#pragma once

#include "platform/core/HeapArray.h"
#include "platform/core/ZRApp.h"

#include <algorithm>

/// An array on the main heap that grows by 32 records at a time. It may lie in a record that moves.
template <class T>
class SteppedArray {
public:
    /// Empties it, and leaves room for 32.
    void Init()
    {
        *this = {};
        Grow();
    }

    /// The new record's index; -1, with the array as it was, if there is no memory.
    int32_t Append(const T& record)
    {
        if (m_count == GetCapacity() && !Grow())
            return -1;
        m_records[m_count] = record;
        return m_count++;
    }

    /// Gives up the slots at the end whose records are not `active`.
    void Trim()
    {
        while (m_count > 0 && !m_records[m_count - 1].active)
            --m_count;
    }

    /// Null for an index outside the slots in use.
    T* Find(int32_t index) const { return index >= 0 && index < m_count ? &m_records[index] : nullptr; }

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return static_cast<int32_t>(m_records.size()); }

    T* begin() const { return m_records.data(); }
    T* end() const { return begin() + m_count; }

private:
    static constexpr size_t kStep = 32;

    bool Grow()
    {
        HeapArray<T> larger(g_App->GetMainHeap(), m_records.size() + kStep);
        if (!larger)
            return false;
        std::copy(begin(), end(), larger.begin());
        m_records = std::move(larger);
        return true;
    }

    HeapArray<T> m_records;
    int32_t m_count = 0;
};
