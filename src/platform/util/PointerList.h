#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

/// Pointers in the order in which they were added. The list does not own what they point at.
///
/// It grows by a fixed step. A growth that finds no memory fails the Append and leaves the list as it was.
template <class T>
class PointerList {
public:
    explicit PointerList(int32_t capacity = 0, int32_t growthStep = 4) : m_growthStep(growthStep) { Reserve(capacity); }

    /// False, and nothing added, when the list is full and cannot grow.
    [[nodiscard]] bool Append(T* item)
    {
        // A capacity beyond what a count can hold would wrap round and overrun the array.
        const int64_t grown = int64_t{m_capacity} + m_growthStep;
        if (m_count == m_capacity && (grown > INT32_MAX || !Reserve(static_cast<int32_t>(grown))))
            return false;
        m_items[m_count++] = item;
        return true;
    }

    /// Later items move down by one. An index that names no item is ignored: the move would reach outside the array.
    void Remove(int32_t index)
    {
        if (Has(index)) {
            std::copy(begin() + index + 1, end(), m_items.get() + index);
            --m_count;
        }
    }

    void Clear() { m_count = 0; }

    /// Null if there is no such item, except that -1 means the last one: never pass on the -1 of a failed search.
    T* Get(int32_t index) const
    {
        if (index == -1)
            index = GetCount() - 1;
        return Has(index) ? m_items[index] : nullptr;
    }

    /// -1 if the item is not in the list.
    int32_t IndexOf(const T* item) const
    {
        for (int32_t i = 0; i < GetCount(); ++i) {
            if (m_items[i] == item)
                return i;
        }
        return -1;
    }

    /// The first item that `matches` accepts, or null. `index`, if given, receives its position or -1.
    template <class Predicate>
    T* Find(Predicate matches, int32_t* index = nullptr) const
    {
        int32_t i = 0;
        while (Has(i) && !matches(*m_items[i]))
            ++i;
        if (index)
            *index = Has(i) ? i : -1;
        return Has(i) ? m_items[i] : nullptr;
    }

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }

    T* const* begin() const { return m_items.get(); }
    T* const* end() const { return m_items.get() + m_count; }

private:
    bool Has(int32_t index) const { return index >= 0 && index < m_count; }

    bool Reserve(int32_t capacity)
    {
        if (capacity <= m_capacity)
            return true;
        std::unique_ptr<T*[]> items(new (std::nothrow) T*[capacity]);
        if (!items)
            return false;
        std::copy(m_items.get(), m_items.get() + m_count, items.get());
        m_items = std::move(items);
        m_capacity = capacity;
        return true;
    }

    std::unique_ptr<T*[]> m_items;
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    int32_t m_growthStep;
};
