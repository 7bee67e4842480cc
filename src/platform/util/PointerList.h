#pragma once

#include <cstdint>
#include <vector>

/// Pointers in the order in which they were added. The list does not own what they point at.
template <class T>
class PointerList {
public:
    explicit PointerList(int32_t capacity = 0, int32_t growthStep = 4) : m_growthStep(growthStep)
    {
        m_items.reserve(capacity);
    }

    void Append(T* item)
    {
        if (m_items.size() == m_items.capacity())
            m_items.reserve(m_items.size() + m_growthStep);
        m_items.push_back(item);
    }

    /// Later items move down by one. An index that names no item is ignored.
    void Remove(int32_t index)
    {
        if (Has(index))
            m_items.erase(m_items.begin() + index);
    }

    void Clear() { m_items.clear(); }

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

    int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    bool Has(int32_t index) const { return index >= 0 && index < GetCount(); }

    std::vector<T*> m_items;
    int32_t m_growthStep;
};
