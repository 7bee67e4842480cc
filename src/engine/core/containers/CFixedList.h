#pragma once

// The engine's lists. They never compact: each node has a free flag, so an element keeps its index while others come
// and go, and a new element takes the first free node.

#include "engine/core/containers/AllocHooks.h"
#include "platform/util/Poison.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

/// What the growable and the static list share. `Nodes` is a pointer to `Node` or an array of them.
template <class Node, class Nodes>
class CNodeList {
public:
    using Element = decltype(Node::element);
    using SNode = Node;

    /// Walks by index and asks the list at every step, so the loop's body may add and remove elements and grow the
    /// list. An element added at a higher index is still visited.
    template <class List, class Reference>
    struct Iterator {
        struct End {};

        Reference operator*() const { return list->m_nodes[index].element; }
        void operator++() { index = list->NextInUse(index); }
        bool operator!=(End) const { return index < list->m_end; }

        List* list;
        int32_t index;
    };

    CNodeList(const CNodeList&) = delete;
    CNodeList& operator=(const CNodeList&) = delete;

    int32_t GetCount() const { return m_count; }
    int32_t GetMaxCount() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }
    bool IsFull() const { return m_count == m_capacity; }

    /// Any index may be asked about.
    bool IsInUse(int32_t index) const { return index >= 0 && index < m_end && !m_nodes[index].free; }

    /// The element of a node, unchecked.
    Element* GetAt(int32_t index) { return &m_nodes[index].element; }
    const Element* GetAt(int32_t index) const { return &m_nodes[index].element; }

    /// Takes the first free node, with whatever it holds: no constructor runs. Null, and the index -1, if full.
    Element* Add(int32_t& index)
    {
        index = m_count == m_end ? m_end : 0;
        while (IsInUse(index))
            ++index;
        return Take(index);
    }

    Element* Add()
    {
        int32_t index;
        return Add(index);
    }

    /// Frees a node; no destructor runs. An index that is not in use is ignored.
    void RemoveAt(int32_t index)
    {
        if (!IsInUse(index))
            return;
        m_nodes[index].Release();
        --m_count;
        while (m_end > 0 && m_nodes[m_end - 1].free)
            --m_end;
    }

    /// Frees the first node that holds `value`; false if none does.
    bool Remove(const Element& value)
    {
        const int32_t index = IndexOf(value);
        RemoveAt(index);
        return index >= 0;
    }

    /// Asks about each element in turn, and frees the nodes for which the answer is true.
    template <class Predicate>
    void RemoveIf(Predicate predicate)
    {
        for (auto it = begin(); it != end(); ++it) {
            if (predicate(*it))
                RemoveAt(it.index);
        }
    }

    /// Frees every node and keeps the capacity.
    void Clear()
    {
        for (int32_t index = 0; index < m_end; ++index)
            m_nodes[index].Release();
        m_count = m_end = 0;
    }

    /// Moves `index`, which starts at -1, on to the next node in use. After the last: null, and the capacity.
    Element* GetNext(int32_t& index)
    {
        index = NextInUse(index);
        if (index < m_end)
            return GetAt(index);
        index = m_capacity;
        return nullptr;
    }

    /// The index of the node in use whose element lies at that address, or -1.
    int32_t FindIndex(const Element* element) const
    {
        if (IsEmpty())
            return -1;
        const uintptr_t offset = reinterpret_cast<uintptr_t>(element) - reinterpret_cast<uintptr_t>(GetAt(0));
        const uintptr_t index = offset / sizeof(Node);
        const bool found = offset % sizeof(Node) == 0 && index < static_cast<uintptr_t>(m_end) && !m_nodes[index].free;
        return found ? static_cast<int32_t>(index) : -1;
    }

    /// The index of the first node that holds `value`, or -1.
    int32_t IndexOf(const Element& value) const
    {
        for (auto it = begin(); it != end(); ++it) {
            if (*it == value)
                return it.index;
        }
        return -1;
    }

    /// Sorts the nodes in use from `left` to `right` by decreasing `T::key`. Scenes are drawn in this order, so the
    /// way in which this quicksort shuffles equal keys must stay as it is. A free node moves only as a pivot, which
    /// then sorts by the key that its last user left.
    void q_sort_dec(int32_t left, int32_t right)
    {
        Sort(
            left, right, [](const Element& e, const Element& pivot) { return e.key <= pivot.key; },
            [](const Element& e, const Element& pivot) { return e.key >= pivot.key; });
    }

    /// Sorts the nodes in use from `left` to `right` so that none is below (`<`) one before it. The same quicksort
    /// as q_sort_dec, which settles the order of equal elements.
    void q_sort_inc(int32_t left, int32_t right)
    {
        Sort(
            left, right, [](const Element& e, const Element& pivot) { return !(e < pivot); },
            [](const Element& e, const Element& pivot) { return !(pivot < e); });
    }

    auto begin() { return Iterator<CNodeList, Element&>{this, NextInUse(-1)}; }
    auto begin() const { return Iterator<const CNodeList, const Element&>{this, NextInUse(-1)}; }
    auto end() { return typename Iterator<CNodeList, Element&>::End{}; }
    auto end() const { return typename Iterator<const CNodeList, const Element&>::End{}; }

protected:
    CNodeList() = default;
    virtual ~CNodeList() = default;

    Element* Take(int32_t& index)
    {
        if (index >= m_capacity) {
            index = -1;
            return nullptr;
        }
        m_nodes[index].Take();
        ++m_count;
        if (index >= m_end)
            m_end = index + 1;
        return GetAt(index);
    }

    int32_t NextInUse(int32_t index) const
    {
        do {
            ++index;
        } while (index < m_end && m_nodes[index].free);
        return index;
    }

    /// `staysRight(e, pivot)` and `staysLeft(e, pivot)` tell whether an element may stay on the pivot's far side and
    /// on its near side.
    template <class StaysRight, class StaysLeft>
    void Sort(int32_t left, int32_t right, StaysRight staysRight, StaysLeft staysLeft)
    {
        // The halves are independent, so the longer one can be a loop, which keeps the stack shallow.
        while (left < right) {
            const int32_t place = Partition(left, right, staysRight, staysLeft);
            if (place - left < right - place) {
                Sort(left, place - 1, staysRight, staysLeft);
                left = place + 1;
            } else {
                Sort(place + 1, right, staysRight, staysLeft);
                right = place - 1;
            }
        }
    }

    /// Lifts out the first node as the pivot, fills the hole from either end in turn, and gives the pivot's place.
    template <class StaysRight, class StaysLeft>
    int32_t Partition(int32_t left, int32_t right, StaysRight staysRight, StaysLeft staysLeft)
    {
        const auto put = [this](int32_t index, const SNode& node) { m_nodes[index].CopyFrom(node); };
        const SNode pivot = SNode::Copy(m_nodes[left]);
        const auto stays = [this, &pivot](int32_t index, auto inPlace) {
            return m_nodes[index].free || inPlace(m_nodes[index].element, pivot.element);
        };
        while (left < right) {
            while (left < right && stays(right, staysRight))
                --right;
            if (left != right)
                put(left++, m_nodes[right]);
            while (left < right && stays(left, staysLeft))
                ++left;
            if (left != right)
                put(right--, m_nodes[left]);
        }
        put(left, pivot);
        return left;
    }

    Nodes m_nodes{};
    int32_t m_count = 0;
    int32_t m_capacity = 0;
    int32_t m_end = 0;  ///< Every node from here on is free.
};

template <class T>
struct SStaticNode {
    void Take() { free = false; }
    void Release() { free = true; }
    static SStaticNode Copy(const SStaticNode& node) { return node; }
    void CopyFrom(const SStaticNode& other) { *this = other; }

    T element{};
    bool free = true;
};

/// A list that holds its N nodes inside itself. All N elements are constructed and destroyed with the list, in use or
/// not, so a free node keeps what its last user left there.
template <class T, int32_t N>
class CFixedList_Static : public CNodeList<SStaticNode<T>, SStaticNode<T>[N]> {
public:
    CFixedList_Static()
    {
        this->m_capacity = N;
    }

    /// Adds a copy of `value`; null if the list is full.
    T* Append(const T& value)
    {
        T* element = this->Add();
        if (element)
            *element = value;
        return element;
    }
};

template <class T>
struct SHeapNode {
    void Take()
    {
        Unpoison(&element, sizeof element);
        free = false;
        backReference = nullptr;
    }

    void Release()
    {
        Poison(&element, sizeof element);
        free = true;
    }

    void Repoint()
    {
        if (!free && backReference)
            *backReference = &element;
    }

    /// A copy of a node, free or not, with what its element holds.
    static SHeapNode Copy(const SHeapNode& node)
    {
        Unpoison(&node.element, sizeof node.element);
        SHeapNode copy = node;
        if (node.free)
            Poison(&node.element, sizeof node.element);
        return copy;
    }

    /// Takes over another node and repoints the reference that it carries. A free node's reference is left alone: the
    /// pointer that it names may be gone.
    void CopyFrom(const SHeapNode& other)
    {
        Unpoison(&element, sizeof element);
        *this = other;
        if (free)
            Poison(&element, sizeof element);
        else
            Repoint();
    }

    T element;
    bool free;
    void** backReference;
};

/// A list whose nodes lie in an array on a heap. N is the capacity that it is meant to start with.
///
/// When the list grows, its elements move as plain bytes, and pointers to them go stale except for each element's one
/// back reference. The list holds no pointer into itself, so it can in turn lie in a record that moves; the owner of
/// such a record constructs the list in place before its first use and releases it with Destroy.
template <class T, int32_t N = 1>
class CFixedList : public CNodeList<SHeapNode<T>, SHeapNode<T>*> {
    using Base = CNodeList<SHeapNode<T>, SHeapNode<T>*>;
    using Base::m_capacity, Base::m_count, Base::m_end, Base::m_nodes;

public:
    using SNode = SHeapNode<T>;

    static constexpr int32_t kInitialCapacity = N;

    /// A list without an array, which will take one from the main heap.
    CFixedList() = default;
    ~CFixedList() override { Destroy(); }

    /// Starts afresh with other hooks, which must outlive the list. An array that it held is forgotten, not released.
    void Init(const AllocHooks& hooks = kMainHeapHooks)
    {
        m_nodes = nullptr;
        m_count = m_capacity = m_end = 0;
        m_hooks = &hooks;
    }

    /// Sets the capacity; 0 means 2. An empty list lets its array go before it takes the new one, and is left without
    /// an array if there is no memory. A list with elements stays as it was if there is no memory or one would be lost.
    bool Create(int32_t capacity = N)
    {
        if (!m_hooks->allocate) {
            std::printf("BAOOYAAA!!!\n");
            return false;
        }
        if (capacity == 0)
            capacity = 2;
        return capacity == m_capacity || (capacity >= m_end && Resize(capacity));
    }

    /// Releases the array. The list can be used again.
    void Destroy()
    {
        if (m_nodes) {
            Unpoison(m_nodes, m_capacity * sizeof(SNode));
            m_hooks->release(m_nodes);
        }
        Init(*m_hooks);
    }

    /// Doubles the capacity if every node is in use; a list without an array gets N nodes. False if it is still full.
    bool MakeRoom() { return !this->IsFull() || Create(m_nodes ? 2 * m_capacity : N); }

    /// Adds a copy of `value`, making room for it first. Null if there is no memory.
    T* Append(T value) { return MakeRoom() ? new (this->Add()) T(value) : nullptr; }

    /// Add for a list without gaps: takes the node after the last one in use. That is the node at the count while
    /// there are no gaps; in a list with one, the node at the count may be in use, and taking it would overwrite it.
    T* Add_NoFrag(int32_t& index)
    {
        index = m_end;
        return this->Take(index);
    }

    /// Names the one pointer that is to follow the element wherever the list moves it.
    void SetBackReference(int32_t index, void** reference) { m_nodes[index].backReference = reference; }

private:
    bool Resize(int32_t capacity)
    {
        if (m_count == 0)
            Destroy();
        Unpoison(m_nodes, m_capacity * sizeof(SNode));
        void* memory = MoveArray(capacity * sizeof(SNode));
        if (memory) {
            m_nodes = static_cast<SNode*>(memory);
            m_capacity = capacity;
        }
        for (int32_t index = 0; index < m_capacity; ++index) {
            if (this->IsInUse(index))
                m_nodes[index].Repoint();
            else
                m_nodes[index].Release();
        }
        return memory != nullptr;
    }

    void* MoveArray(size_t size)
    {
        if (m_count > 0 && m_hooks->reallocate)
            return m_hooks->reallocate(m_nodes, size);
        void* memory = m_hooks->allocate(size);
        if (memory && m_nodes) {
            std::memcpy(memory, static_cast<const void*>(m_nodes), m_end * sizeof(SNode));
            m_hooks->release(m_nodes);
        }
        return memory;
    }

    const AllocHooks* m_hooks = &kMainHeapHooks;
};
