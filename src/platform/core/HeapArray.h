#pragma once

#include "platform/core/ZRMemory.h"

#include <memory>
#include <utility>

/// Owns an array in one of the application's heaps. Its elements never move; plain ones start uninitialised.
template <class T>
class HeapArray {
public:
    HeapArray() = default;

    /// False afterwards if the heap has no room.
    HeapArray(ZRMemory* heap, size_t count, uint32_t alignment = kAlign32) : m_heap(heap)
    {
        if (count <= SIZE_MAX / sizeof(T))
            m_data = static_cast<T*>(heap->InternalMallocAligned(count * sizeof(T), alignment));
        m_size = m_data ? count : 0;
        std::uninitialized_default_construct_n(m_data, m_size);
    }

    HeapArray(HeapArray&& other) noexcept { Swap(other); }
    HeapArray& operator=(HeapArray other) noexcept
    {
        Swap(other);
        return *this;
    }

    ~HeapArray()
    {
        std::destroy_n(m_data, m_size);
        if (m_data)
            m_heap->Free(m_data);
    }

    explicit operator bool() const { return m_data != nullptr; }
    T& operator[](size_t index) const { return m_data[index]; }

    T* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* begin() const { return m_data; }
    T* end() const { return m_data + m_size; }

    /// Hands the array to the caller, who frees it through its heap.
    T* Release()
    {
        m_size = 0;
        return std::exchange(m_data, nullptr);
    }

private:
    void Swap(HeapArray& other)
    {
        std::swap(m_heap, other.m_heap);
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
    }

    ZRMemory* m_heap = nullptr;
    T* m_data = nullptr;
    size_t m_size = 0;
};
