#pragma once

#include "platform/util/NameTable.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

/// Owns items in the order in which they were added, and finds them by their GetName(), which must not change.
/// Of two items with one name the earlier is found.
template <class T>
class NamedList {
public:
    /// Has room for one item fewer than its name table has slots.
    explicit NamedList(int32_t slotCount = 0) : m_names(slotCount) {}

    /// The item's index, or -1 when the list is full; the item is then destroyed.
    int32_t Add(std::unique_ptr<T> item)
    {
        if (!m_names.Insert(item->GetName(), GetCount()))
            return NameTable::kNotFound;
        m_items.push_back(std::move(item));
        return GetCount() - 1;
    }

    /// Destroys the first item of that name, if there is one. Later items move down by one. Unlike a lookup, this
    /// also reaches an item with the empty name.
    void Remove(std::string_view name)
    {
        const auto named = std::ranges::find_if(m_items, [name](const auto& item) { return item->GetName() == name; });
        if (named == m_items.end())
            return;
        m_items.erase(named);
        m_names.Clear();
        for (int32_t i = 0; i < GetCount(); ++i)
            m_names.Insert(m_items[i]->GetName(), i);
    }

    void Clear()
    {
        m_names.Clear();
        m_items.clear();
    }

    /// Null, with an index of -1, when no item has that name.
    T* Find(std::string_view name, int32_t* index = nullptr) const
    {
        const int32_t found = m_names.Lookup(name);
        if (index)
            *index = found;
        return Get(found);
    }

    /// Null for an index outside the list.
    T* Get(int32_t index) const { return index >= 0 && index < GetCount() ? m_items[index].get() : nullptr; }

    int32_t GetCount() const { return static_cast<int32_t>(m_items.size()); }
    bool IsFull() const { return m_names.IsFull(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
    NameTable m_names;
};
